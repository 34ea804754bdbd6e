/*
 * Builds the caption and tests for an extension from the file-name part alone, so dots in folder
 * names don't count.
 */
#include "document/DocumentPath.h"

#include "document/DocumentState.h"

namespace tasquelo {

std::string DocumentCaption(std::string_view docFileName)
{
    std::string caption = SplitDocumentPath(docFileName).fileName;
    caption.append(" - ");
    caption.append(MainCaption);
    return caption;
}

bool HasExtension(std::string_view path)
{
    // A leading dot is enough: ".notas" gives true.
    return SplitDocumentPath(path).fileName.find('.') != std::string::npos;
}

} // namespace tasquelo
