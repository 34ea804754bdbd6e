#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tasquelo {

// Bytes [begin, end) of a text.
struct TextSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
    friend bool operator==(const TextSpan&, const TextSpan&) = default;
};

// Whether the character `scalar` is a letter: any alphabetic character (ñ, ü,
// accented and capital letters included), not digits or punctuation.
bool IsLetter(std::int32_t scalar);

// Whether the character `scalar` may join two letters into one word: an
// apostrophe (' ’) or a hyphen (- ‐ ‑).
bool IsWordJoiner(std::int32_t scalar);

// The words of a line, in order: maximal runs of letters. An apostrophe (' ’)
// or a hyphen (- ‐ ‑) with a letter on each side stays inside its word
// (d'Artagnan, franco-alemán), and so do the combining marks after a letter
// (a decomposed "ñ" is n and a combining tilde). A byte that is not
// well-formed UTF-8 is a letter when it is one in Windows-1252, the encoding
// such bytes mostly come from (so "se\xF1or" is one word); other ill-formed
// bytes are not letters. The words go to `words`, emptied first, whose room
// is kept from line to line.
void FindWords(std::string_view line, std::vector<TextSpan>& words);

} // namespace tasquelo
