/*
 * Tests a path's file name for a dot.
 */
#include "document/DocumentPath.h"

namespace tasquelo {

bool HasExtension(std::string_view path)
{
    // A leading or final dot counts too: ".notes" gives true.
    return SplitDocumentPath(path).fileName.find('.') != std::string::npos;
}

} // namespace tasquelo
