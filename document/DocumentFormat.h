#pragma once

#include <string>
#include <string_view>

namespace tasquelo {

// A document file's bytes as the editor's text.
struct DecodedDocument {
    bool hasBom = false; // false: the file is not marked as UTF-8
    std::string text;
};

// Reads a document file's bytes with the line reader: the mark on the first line
// is removed when present; a single line gives a text without a line break; two
// or more lines give every line followed by CR LF, an empty first line included.
// Bytes are kept as they are, whatever their encoding; a byte 26 ends the file.
DecodedDocument DecodeDocument(std::string_view fileBytes);

// The bytes of a saved document: the mark, then the text unchanged.
std::string EncodeDocument(std::string_view text);

} // namespace tasquelo
