#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include <unicode/uchar.h>

namespace tasquelo {

// Accents typed apart from their letters. Text pasted from PDFs, or saved by
// systems that keep "ó" as "o" and U+0301 COMBINING ACUTE ACCENT, holds the
// marks of the block U+0300-U+036F after the letter they belong to; such a
// letter and its marks are canonically the same text as the precomposed
// letter and must be read as it is.

// Whether `scalar` is a combining mark of any script (general category M),
// which belongs to the letter before it; false for NotAScalar.
inline bool IsCombiningMark(std::int32_t scalar)
{
    return scalar >= 0 && (U_GET_GC_MASK(scalar) & U_GC_M_MASK) != 0;
}

// Whether a mark of U+0300-U+036F starts at `pos`: bytes CC 80-BF or CD 80-AF.
inline constexpr bool IsCombiningMarkAt(std::string_view text, std::size_t pos)
{
    if (pos + 1 >= text.size())
        return false;
    const auto lead = static_cast<unsigned char>(text[pos]);
    const auto second = static_cast<unsigned char>(text[pos + 1]);
    return (lead == 0xCC && second >= 0x80 && second <= 0xBF) || (lead == 0xCD && second >= 0x80 && second <= 0xAF);
}

// The character at `pos` (as CharLength splits text) with the marks of
// U+0300-U+036F that it takes into one character: one by one, in the order
// written, for as long as the character so far and the next mark make one
// character under canonical composition (NFC). "o" U+0301 is "ó", "u" U+0308
// U+0301 is "ǘ"; a mark that makes nothing with it ("x" U+0301, or a second
// acute) stops the taking and stays a character of its own, and so do the
// marks after it. Bytes that are not a well-formed character take no mark.
struct ComposedCharacter {
    std::size_t writtenBytes = 0; // of the text from `pos`: the character and the marks it took
    std::size_t bytes = 0;        // of the character written to `out`
};

// Writes that character to `out`, which has room for four bytes: the bytes as
// written when it took no mark.
ComposedCharacter ComposeCharacterAt(std::string_view text, std::size_t pos, char* out);

} // namespace tasquelo
