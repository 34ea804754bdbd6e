#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tasquelo {

// A "character" is a lead byte C0-DF, E0-EF or F0-F7 followed by the one, two
// or three continuation bytes (10xxxxxx) it announces; every other byte (ASCII,
// a stray continuation byte, F8-FF, each byte of a truncated sequence) is a
// character by itself. This is looser than well-formed UTF-8 on purpose:
// overlong forms and surrogates still count as one character, and nothing is
// ever rejected, so any byte string can be walked.

inline constexpr bool IsContinuationByte(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// Length in bytes of the character that starts at `pos` (pos < text.size()).
std::size_t CharLength(std::string_view text, std::size_t pos);

// Number of characters in `text`.
std::size_t CountChars(std::string_view text);

// Byte offset just past the first `count` characters from `pos`, or text.size()
// when fewer remain.
std::size_t SkipChars(std::string_view text, std::size_t pos, std::size_t count);

// The Unicode scalar value of the character of `length` bytes at `pos` (as
// CharLength gives it), or -1 when those bytes are not a well-formed one.
std::int32_t ScalarAt(std::string_view text, std::size_t pos, std::size_t length);

} // namespace tasquelo
