#pragma once

#include <string>
#include <string_view>

namespace tasquelo {

// A document path cut at its last "/": the folder keeps the separator, the
// file name is what follows it. A path without any separator is all file name.
// Only this system's separator counts: "\" and ":" are ordinary characters of a
// file name here, and cutting there would start the save dialog in a folder
// that does not exist and put half a name in the caption.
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
