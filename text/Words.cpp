#include "text/Words.h"

#include "text/Utf8Char.h"

#include <unicode/uchar.h>

namespace tasquelo {

namespace {

bool IsCombiningMark(std::int32_t scalar)
{
    return scalar >= 0 && (U_GET_GC_MASK(scalar) & U_GC_M_MASK) != 0;
}

} // namespace

bool IsWordJoiner(std::int32_t scalar)
{
    switch (scalar) {
    case 0x0027: // '
    case 0x2019: // ’
    case 0x002D: // -
    case 0x2010: // hyphen
    case 0x2011: // non-breaking hyphen
        return true;
    default: return false;
    }
}

bool IsLetter(std::int32_t scalar)
{
    return scalar >= 0 && u_isUAlphabetic(scalar);
}

std::vector<TextSpan> FindWords(std::string_view line)
{
    std::vector<TextSpan> words;
    bool inWord = false;
    std::size_t pos = 0;
    while (pos < line.size()) {
        const std::size_t length = CharLength(line, pos);
        const std::int32_t scalar = ScalarAt(line, pos, length);
        if (IsLetter(scalar) || (inWord && IsCombiningMark(scalar))) {
            if (!inWord)
                words.push_back({pos, pos});
            inWord = true;
            pos += length;
            words.back().end = pos;
            continue;
        }
        if (inWord && IsWordJoiner(scalar) && pos + length < line.size()) {
            const std::size_t nextLength = CharLength(line, pos + length);
            if (IsLetter(ScalarAt(line, pos + length, nextLength))) {
                pos += length;
                continue;
            }
        }
        inWord = false;
        pos += length;
    }
    return words;
}

} // namespace tasquelo
