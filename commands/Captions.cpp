/*
 * Joins a document's bare file name and the fixed program caption.
 */
#include "commands/Captions.h"

#include "document/DocumentPath.h"

namespace tasquelo {

std::string DocumentCaption(std::string_view docFileName)
{
    // Only the name is kept: "/docs/notas.txt" gives "notas.txt".
    std::string caption = SplitDocumentPath(docFileName).fileName;
    caption.append(" - ");
    caption.append(MainCaption);
    return caption;
}

} // namespace tasquelo
