#include "reading/StripAccents.h"

#include "text/Utf8Char.h"

namespace tasquelo {

void StripAccentsInPlace(std::string& text)
{
    // á é í ó ú are C3 A1, C3 A9, C3 AD, C3 B3, C3 BA; the folded text is one
    // byte shorter per vowel, so compact while walking.
    std::size_t write = 0;
    std::size_t read = 0;
    while (read < text.size()) {
        const std::size_t length = CharLength(text, read);
        char folded = 0;
        if (length == 2 && text[read] == '\xC3') {
            switch (text[read + 1]) {
            case '\xA1': folded = 'a'; break;
            case '\xA9': folded = 'e'; break;
            case '\xAD': folded = 'i'; break;
            case '\xB3': folded = 'o'; break;
            case '\xBA': folded = 'u'; break;
            default: break;
            }
        }
        if (folded != 0) {
            text[write++] = folded;
        } else {
            for (std::size_t i = 0; i < length; ++i)
                text[write++] = text[read + i];
        }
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
