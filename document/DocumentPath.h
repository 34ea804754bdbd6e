#pragma once

#include <string>
#include <string_view>

namespace tasquelo {

// A document path cut at its last "\", "/" or ":": the folder keeps the
// separator, the file name is what follows it. A path without any separator is
// all file name. Both separators of both systems count, so a path typed the
// other system's way still splits where the user expects.
struct DocumentPathParts {
    std::string folder;
    std::string fileName;
};

DocumentPathParts SplitDocumentPath(std::string_view path);

// The window caption while a document file is named:
// "notas.txt - Morelvi v1.02".
std::string DocumentCaption(std::string_view docFileName);

// True when the file-name part of `path` has an extension, that is, a dot
// somewhere in it.
bool HasExtension(std::string_view path);

} // namespace tasquelo
