#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tasquelo {

// Folds the five acute-accented lower-case vowels: á é í ó ú -> a e i o u.
// Nothing else changes (ü, ñ, à, â, capitals all stay), so a table needs no
// rules for stress marks but keeps ü and ñ apart.
std::string StripAccents(std::string_view text);

// Folds the one character of `length` bytes at `character` in place when it is
// á é í ó ú; returns its new length (1 when folded, else `length`).
std::size_t FoldAcuteVowel(char* character, std::size_t length);

} // namespace tasquelo
