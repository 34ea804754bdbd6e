#include "reading/StripAccents.h"

#include "text/Utf8Char.h"

#include <algorithm>

namespace tasquelo {

std::size_t FoldAcuteVowel(char* character, std::size_t length)
{
    // á é í ó ú are C3 A1, C3 A9, C3 AD, C3 B3, C3 BA.
    if (length != 2 || character[0] != '\xC3')
        return length;
    char plain = 0;
    switch (character[1]) {
    case '\xA1': plain = 'a'; break;
    case '\xA9': plain = 'e'; break;
    case '\xAD': plain = 'i'; break;
    case '\xB3': plain = 'o'; break;
    case '\xBA': plain = 'u'; break;
    default: return length;
    }
    character[0] = plain;
    return 1;
}

void StripAccentsInPlace(std::string& text)
{
    // A folded vowel is one byte shorter, so compact while walking.
    std::size_t write = 0;
    std::size_t read = 0;
    while (read < text.size()) {
        const std::size_t length = CharLength(text, read);
        char character[4];
        text.copy(character, length, read);
        const std::size_t kept = FoldAcuteVowel(character, length);
        std::copy_n(character, kept, text.begin() + static_cast<std::ptrdiff_t>(write));
        write += kept;
        read += length;
    }
    text.resize(write);
}

std::string StripAccents(std::string_view text)
{
    std::string out(text);
    StripAccentsInPlace(out);
    return out;
}

} // namespace tasquelo
