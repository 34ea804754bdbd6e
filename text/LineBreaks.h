#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace tasquelo {

inline constexpr std::string_view CrLf = "\r\n";

// Turns every lone CR and every lone LF into CR LF, as the editor does with any
// text it is given. CR LF pairs stay as they are.
std::string NormalizeLineBreaks(std::string_view text);

// The position of the first CR or LF at or after `pos`, or npos. Looks at
// eight bytes at a time; find_first_of would call memchr on its set once per
// byte of the text.
inline std::size_t FindLineBreak(std::string_view text, std::size_t pos)
{
    constexpr std::uint64_t eachByte = 0x0101010101010101;
    constexpr std::uint64_t highBits = eachByte * 0x80;
    const auto hasZeroByte = [](std::uint64_t v) { return ((v - eachByte) & ~v & highBits) != 0; };
    while (pos + 8 <= text.size()) {
        std::uint64_t bytes = 0;
        std::memcpy(&bytes, text.data() + pos, sizeof bytes);
        if (hasZeroByte(bytes ^ (eachByte * '\r')) || hasZeroByte(bytes ^ (eachByte * '\n')))
            break;
        pos += 8;
    }
    for (; pos < text.size(); ++pos) {
        if (text[pos] == '\r' || text[pos] == '\n')
            return pos;
    }
    return std::string_view::npos;
}

// True when `text` has no lone CR and no lone LF.
bool HasOnlyCrLf(std::string_view text);

} // namespace tasquelo
