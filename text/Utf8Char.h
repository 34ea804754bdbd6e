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
// Inline: every loop over a line's characters calls it once a character.
inline std::size_t CharLength(std::string_view text, std::size_t pos)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80)
        return 1;
    const std::size_t wanted = ContinuationBytesAnnounced(lead);
    if (wanted == 0 || text.size() - pos - 1 < wanted)
        return 1;
    for (std::size_t i = 1; i <= wanted; ++i) {
        if (!IsContinuationByte(static_cast<unsigned char>(text[pos + i])))
            return 1;
    }
    return wanted + 1;
}

// Number of characters in `text`.
std::size_t CountChars(std::string_view text);

// Byte offset just past the first `count` characters from `pos`, or text.size()
// when fewer remain.
std::size_t SkipChars(std::string_view text, std::size_t pos, std::size_t count);

// The length of the well-formed UTF-8 sequence at the front of `bytes` (one
// Unicode scalar value: no overlong form, no surrogate, nothing past U+10FFFF),
// with its value in `scalar`; 0 when `bytes` is empty or does not start with one.
std::size_t WellFormedPrefix(std::string_view bytes, char32_t& scalar);

std::int32_t ScalarAtSlowly(std::string_view text, std::size_t pos, std::size_t length);

// The Unicode scalar value of the character of `length` bytes at `pos` (as
// CharLength gives it), or -1 when those bytes are not a well-formed one.
// Characters of up to three bytes, all of Spanish and kana, are decoded here
// inline.
inline std::int32_t ScalarAt(std::string_view text, std::size_t pos, std::size_t length)
{
    if (pos < text.size()) {
        const auto lead = static_cast<unsigned char>(text[pos]);
        if (length == 1)
            return lead < 0x80 ? lead : -1;
        if (length == 2 && lead >= 0xC2 && lead <= 0xDF && text.size() - pos >= 2) {
            const auto trail = static_cast<unsigned char>(text[pos + 1]);
            if (IsContinuationByte(trail))
                return static_cast<std::int32_t>(((lead & 0x1Fu) << 6) | (trail & 0x3Fu));
        }
        if (length == 3 && lead >= 0xE0 && lead <= 0xEF && text.size() - pos >= 3) {
            const auto second = static_cast<unsigned char>(text[pos + 1]);
            const auto third = static_cast<unsigned char>(text[pos + 2]);
            // Not overlong (E0 80-9F) and no surrogate (ED A0-BF).
            const bool wellFormed = IsContinuationByte(second) && IsContinuationByte(third)
                                    && !(lead == 0xE0 && second < 0xA0) && !(lead == 0xED && second >= 0xA0);
            if (wellFormed)
                return static_cast<std::int32_t>(((lead & 0x0Fu) << 12) | ((second & 0x3Fu) << 6) | (third & 0x3Fu));
        }
    }
    return ScalarAtSlowly(text, pos, length);
}

// The scalar value of bytes that are not a well-formed character.
inline constexpr std::int32_t NotAScalar = -1;

// One character of a byte string, as CharLength splits it: where it starts,
// how many bytes it takes, and its scalar value as ScalarAt gives it.
struct Utf8Char {
    std::size_t pos = 0;
    std::size_t length = 0;
    std::int32_t scalar = NotAScalar;

    std::size_t End() const { return pos + length; }
};

// The characters of `text` in order, for a range-for:
//     for (const Utf8Char c : Utf8Chars(text)) ...
// Positions are offsets in `text`. Each step is CharLength then ScalarAt, no
// more, so the loops that walked `pos += CharLength(...)` by hand cost the same.
class Utf8Chars {
public:
    explicit Utf8Chars(std::string_view text) : text_(text) {}

    class Iterator {
    public:
        using value_type = Utf8Char;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        Iterator(std::string_view text, std::size_t pos) : text_(text) { Load(pos); }

        const Utf8Char& operator*() const { return current_; }
        const Utf8Char* operator->() const { return &current_; }
        Iterator& operator++()
        {
            Load(current_.End());
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.current_.pos == b.current_.pos; }

    private:
        void Load(std::size_t pos)
        {
            current_.pos = pos;
            if (pos < text_.size()) {
                current_.length = CharLength(text_, pos);
                current_.scalar = ScalarAt(text_, pos, current_.length);
            }
        }

        std::string_view text_;
        Utf8Char current_;
    };

    Iterator begin() const { return Iterator(text_, 0); }
    Iterator end() const { return Iterator(text_, text_.size()); }

private:
    std::string_view text_;
};

// Most bytes one scalar value takes.
inline constexpr std::size_t MaxScalarBytes = U8_MAX_LENGTH;

// Writes the Unicode scalar value `scalar` to `out`, which has room for
// MaxScalarBytes; returns its length in bytes.
std::size_t EncodeScalar(char32_t scalar, char* out);

} // namespace tasquelo
