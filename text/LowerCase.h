#pragma once

#include <cstddef>
#include <string_view>

namespace tasquelo {

// The Unicode simple (one-to-one, locale-free) lowercase of the one character
// `character` (as CharLength splits text): "Á" -> "á", "İ" -> "i", "Σ" -> "σ".
// Written to `out`, which has room for four bytes; returns its length in
// bytes. A character that is not a well-formed scalar value is copied
// unchanged, so lower-casing a text a character at a time keeps its number of
// characters.
std::size_t LowerCaseCharacter(std::string_view character, char* out);

} // namespace tasquelo
