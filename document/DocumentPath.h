#pragma once

#include "file/PathParts.h"

#include <string>
#include <string_view>

namespace tasquelo {

// A document path is cut like any other (file/PathParts.h): cutting at "\" or
// ":" would start the save dialog in a folder that does not exist and put half
// a name in the caption.
using DocumentPathParts = PathParts;

inline DocumentPathParts SplitDocumentPath(std::string_view path)
{
    return SplitPath(path);
}

// True when the file-name part of `path` has an extension, that is, a dot
// somewhere in it.
bool HasExtension(std::string_view path);

} // namespace tasquelo
