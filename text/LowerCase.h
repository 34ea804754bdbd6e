#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tasquelo {

// Replaces every character by its Unicode simple (one-to-one, locale-free)
// lowercase: "ÁRBOL" -> "árbol", "İ" -> "i", "Σ" -> "σ". Bytes that are not a
// well-formed UTF-8 scalar value pass through untouched, so the number of
// characters never changes.
std::string LowerCase(std::string_view text);

// Same, appending to `out`.
void AppendLowerCase(std::string_view text, std::string& out);

// The lowercase of the one character `character` (as CharLength splits text),
// written to `out`, which has room for four bytes; returns its length in bytes.
// A character that is not a well-formed scalar value is copied unchanged.
std::size_t LowerCaseCharacter(std::string_view character, char* out);

} // namespace tasquelo
