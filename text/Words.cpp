#include "text/Words.h"

#include "text/CombiningMarks.h"
#include "text/Utf8Char.h"

#include <unicode/uchar.h>

#include <array>

namespace tasquelo {

namespace {

// A byte that is not UTF-8 most often comes from a file written in
// Windows-1252 (or Latin-1). Where that byte is a letter there (ñ, é, Á, š),
// it is taken as one, so that "se\xF1or" stays one word with one stress
// rather than two fragments; its punctuation (¡ ¿ « » no-break space) still
// parts words.
bool IsWindows1252Letter(unsigned char byte)
{
    switch (byte) {
    case 0x83: // ƒ
    case 0x8A: // Š
    case 0x8C: // Œ
    case 0x8E: // Ž
    case 0x9A: // š
    case 0x9C: // œ
    case 0x9E: // ž
    case 0x9F: // Ÿ
    case 0xAA: // ª
    case 0xB5: // µ
    case 0xBA: // º
        return true;
    default: return byte >= 0xC0 && byte != 0xD7 && byte != 0xF7; // × and ÷ are signs
    }
}

// Whether the character of `length` bytes at `pos` counts as a letter of a word.
bool IsLetterAt(std::string_view line, std::size_t pos, std::size_t length)
{
    const std::int32_t scalar = ScalarAt(line, pos, length);
    if (scalar < 0)
        return length == 1 && IsWindows1252Letter(static_cast<unsigned char>(line[pos]));
    return IsLetter(scalar);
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
    // Asked for every character of every line: Latin, Greek and Cyrillic
    // are answered from a table made once.
    static const std::array<bool, 0x800> small = [] {
        std::array<bool, 0x800> answers{};
        for (std::int32_t c = 0; c < 0x800; ++c)
            answers[static_cast<std::size_t>(c)] = u_isUAlphabetic(c) != 0;
        return answers;
    }();
    if (scalar >= 0 && scalar < 0x800)
        return small[static_cast<std::size_t>(scalar)];
    return scalar >= 0 && u_isUAlphabetic(scalar);
}

void FindWords(std::string_view line, std::vector<TextSpan>& words)
{
    words.clear();
    bool inWord = false;
    std::size_t pos = 0;
    while (pos < line.size()) {
        const auto byte = static_cast<unsigned char>(line[pos]);
        if (byte < 0x80) {
            // Most of a line: an ASCII letter is one of a-z or A-Z, and no
            // ASCII character is a combining mark.
            const auto lower = static_cast<unsigned char>(byte | 0x20);
            if (lower >= 'a' && lower <= 'z') {
                if (!inWord)
                    words.push_back({pos, pos});
                inWord = true;
                ++pos;
                words.back().end = pos;
                continue;
            }
            if (inWord && IsWordJoiner(byte) && pos + 1 < line.size()
                && IsLetterAt(line, pos + 1, CharLength(line, pos + 1))) {
                ++pos;
                continue;
            }
            inWord = false;
            ++pos;
            continue;
        }
        const std::size_t length = CharLength(line, pos);
        const std::int32_t scalar = ScalarAt(line, pos, length);
        if (IsLetterAt(line, pos, length) || (inWord && IsCombiningMark(scalar))) {
            if (!inWord)
                words.push_back({pos, pos});
            inWord = true;
            pos += length;
            words.back().end = pos;
            continue;
        }
        if (inWord && IsWordJoiner(scalar) && pos + length < line.size()) {
            const std::size_t nextLength = CharLength(line, pos + length);
            if (IsLetterAt(line, pos + length, nextLength)) {
                pos += length;
                continue;
            }
        }
        inWord = false;
        pos += length;
    }
}

} // namespace tasquelo
