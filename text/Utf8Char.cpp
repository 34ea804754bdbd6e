#include "text/Utf8Char.h"

#include <unicode/utf8.h>

namespace tasquelo {

namespace {

std::size_t ContinuationBytesAnnounced(unsigned char lead)
{
    if (lead >= 0xC0 && lead <= 0xDF)
        return 1;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 2;
    if (lead >= 0xF0 && lead <= 0xF7)
        return 3;
    return 0;
}

} // namespace

std::size_t CharLength(std::string_view text, std::size_t pos)
{
    const std::size_t wanted = ContinuationBytesAnnounced(static_cast<unsigned char>(text[pos]));
    if (wanted == 0 || text.size() - pos - 1 < wanted)
        return 1;
    for (std::size_t i = 1; i <= wanted; ++i) {
        if (!IsContinuationByte(static_cast<unsigned char>(text[pos + i])))
            return 1;
    }
    return wanted + 1;
}

std::size_t CountChars(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += CharLength(text, pos))
        ++count;
    return count;
}

std::size_t SkipChars(std::string_view text, std::size_t pos, std::size_t count)
{
    while (count > 0 && pos < text.size()) {
        pos += CharLength(text, pos);
        --count;
    }
    return pos;
}

std::int32_t ScalarAt(std::string_view text, std::size_t pos, std::size_t length)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data() + pos);
    const auto size = static_cast<std::int32_t>(length);
    std::int32_t offset = 0;
    UChar32 scalar = 0;
    U8_NEXT(bytes, offset, size, scalar);
    return offset == size ? scalar : -1;
}

} // namespace tasquelo
