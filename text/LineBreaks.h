#pragma once

#include <string>
#include <string_view>

namespace tasquelo {

inline constexpr std::string_view CrLf = "\r\n";

// Turns every lone CR and every lone LF into CR LF, as the editor does with any
// text it is given. CR LF pairs stay as they are.
std::string NormalizeLineBreaks(std::string_view text);

// The position of the first CR or LF at or after `pos`, or npos. (A plain loop:
// find_first_of calls memchr on its set once per byte of the text.)
inline std::size_t FindLineBreak(std::string_view text, std::size_t pos)
{
    for (; pos < text.size(); ++pos) {
        if (text[pos] == '\r' || text[pos] == '\n')
            return pos;
    }
    return std::string_view::npos;
}

// True when `text` has no lone CR and no lone LF.
bool HasOnlyCrLf(std::string_view text);

} // namespace tasquelo
