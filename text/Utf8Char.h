#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include <unicode/utf8.h>

namespace tasquelo {

// The one place where UTF-8 is taken apart and put together.
//
// A "character" is a lead byte C0-DF, E0-EF or F0-F7 followed by the one, two
// or three continuation bytes (10xxxxxx) it announces; every other byte (ASCII,
// a stray continuation byte, F8-FF, each byte of a truncated sequence) is a
// character by itself. This is looser than well-formed UTF-8 on purpose:
// overlong forms and surrogates still count as one character, and nothing is
// ever rejected, so any byte string can be walked. ICU's macros draw the line
// at well-formedness instead (C0, C1 and F5-F7 are no lead bytes to them), so
// the splitting is our own and only decoding and encoding go through ICU.

inline constexpr bool IsContinuationByte(unsigned char byte)
{
    return U8_IS_TRAIL(byte);
}

// How many continuation bytes `lead` announces: 1, 2 or 3, or 0 when it
// stands alone.
inline constexpr std::size_t ContinuationBytesAnnounced(unsigned char lead)
{
    return lead >= 0xC0 && lead <= 0xDF ? 1 : lead >= 0xE0 && lead <= 0xEF ? 2 : lead >= 0xF0 && lead <= 0xF7 ? 3 : 0;
}

// Length in bytes of the character that starts at `pos` (pos < text.size()).
std::size_t CharLength(std::string_view text, std::size_t pos);

// Number of characters in `text`.
std::size_t CountChars(std::string_view text);

// Byte offset just past the first `count` characters from `pos`, or text.size()
// when fewer remain.
std::size_t SkipChars(std::string_view text, std::size_t pos, std::size_t count);

// The length of the well-formed UTF-8 sequence at the front of `bytes` (one
// Unicode scalar value: no overlong form, no surrogate, nothing past U+10FFFF),
// with its value in `scalar`; 0 when `bytes` is empty or does not start with one.
std::size_t WellFormedPrefix(std::string_view bytes, char32_t& scalar);

// The Unicode scalar value of the character of `length` bytes at `pos` (as
// CharLength gives it), or -1 when those bytes are not a well-formed one.
std::int32_t ScalarAt(std::string_view text, std::size_t pos, std::size_t length);

// Most bytes one scalar value takes.
inline constexpr std::size_t MaxScalarBytes = U8_MAX_LENGTH;

// Writes the Unicode scalar value `scalar` to `out`, which has room for
// MaxScalarBytes; returns its length in bytes.
std::size_t EncodeScalar(char32_t scalar, char* out);

} // namespace tasquelo
