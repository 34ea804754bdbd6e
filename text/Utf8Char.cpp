/*
 * Counts, skips, decodes and encodes characters. Counting and skipping split text by CharLength's
 * loose rule, so ill-formed bytes count too; decoding goes through ICU and accepts well-formed
 * sequences only.
 */
#include "text/Utf8Char.h"

#include <iterator>

namespace tasquelo {

static_assert(std::forward_iterator<Utf8Chars::Iterator>);

std::size_t CountChars(std::string_view text)
{
    return static_cast<std::size_t>(std::ranges::distance(Utf8Chars(text)));
}

std::size_t SkipChars(std::string_view text, std::size_t pos, std::size_t count)
{
    // CharLength reads the byte at pos, so the bound must be tested before each step.
    while (count > 0 && pos < text.size()) {
        pos += CharLength(text, pos);
        --count;
    }
    return pos;
}

std::size_t WellFormedPrefix(std::string_view bytes, char32_t& scalar)
{
    if (bytes.empty())
        return 0;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    // At most one sequence is looked at, so a longer text needs no int-sized length.
    const auto size = static_cast<std::int32_t>(bytes.size() < MaxScalarBytes ? bytes.size() : MaxScalarBytes);
    std::int32_t offset = 0;
    UChar32 value = 0;
    // U8_NEXT advances offset and sets value negative for an ill-formed sequence, such as the
    // overlong C0 80.
    U8_NEXT(data, offset, size, value);
    if (value < 0)
        return 0; // ICU steps over the longest ill-formed prefix; we take none of it
    scalar = static_cast<char32_t>(value);
    return static_cast<std::size_t>(offset);
}

std::int32_t ScalarAtSlowly(std::string_view text, std::size_t pos, std::size_t length)
{
    char32_t scalar = 0;
    // The sequence must fill the whole character: C0 80 has length 2 but a prefix of 0, giving -1.
    if (WellFormedPrefix(text.substr(pos, length), scalar) != length)
        return -1;
    return static_cast<std::int32_t>(scalar);
}

std::size_t EncodeScalar(char32_t scalar, char* out)
{
    std::int32_t written = 0;
    // This macro checks neither room nor validity, so both are up to the caller. U+00F3 becomes C3
    // B3 and returns 2.
    U8_APPEND_UNSAFE(reinterpret_cast<std::uint8_t*>(out), written, static_cast<std::uint32_t>(scalar));
    return static_cast<std::size_t>(written);
}

} // namespace tasquelo
