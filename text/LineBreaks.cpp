/*
 * Checks for and produces CR LF line ends; the check hops between breaks with FindLineBreak, the
 * rewrite goes byte by byte.
 */
#include "text/LineBreaks.h"

namespace tasquelo {

bool HasOnlyCrLf(std::string_view text)
{
    for (std::size_t pos = FindLineBreak(text, 0); pos != std::string_view::npos; pos = FindLineBreak(text, pos)) {
        // A CR as the last byte is lone; testing that first keeps the next read in range.
        if (text[pos] == '\n' || pos + 1 == text.size() || text[pos + 1] != '\n')
            return false;
        pos += 2;
    }
    return true;
}

std::string NormalizeLineBreaks(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c == '\r') {
            out.append(CrLf);
            // Skips a pair's LF, which would otherwise add a second break.
            if (pos + 1 < text.size() && text[pos + 1] == '\n')
                ++pos;
        } else if (c == '\n') {
            out.append(CrLf);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

} // namespace tasquelo
