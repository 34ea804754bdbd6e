/*
 * Folds acute vowels to one plain byte, in place for a single character or into a copy for a text;
 * PlainOfAcuteVowel giving 0 means unchanged.
 */
#include "reading/StripAccents.h"

#include "text/AcuteVowels.h"
#include "text/Utf8Char.h"

namespace tasquelo {

std::size_t FoldAcuteVowel(char* character, std::size_t length)
{
    // The five are all C3 and one continuation byte.
    if (length != 2 || character[0] != '\xC3')
        return length;
    const char plain = PlainOfAcuteVowel(ScalarAt(std::string_view(character, 2), 0, 2));
    if (plain == 0)
        return length;
    // The second byte stays behind; only the returned length drops it.
    character[0] = plain;
    return 1;
}

std::string StripAccents(std::string_view text)
{
    std::string out;
    // Folding only shortens (C3 A9 becomes "e"), so this room suffices.
    out.reserve(text.size());
    for (const Utf8Char c : Utf8Chars(text)) {
        const char plain = PlainOfAcuteVowel(c.scalar);
        if (plain != 0)
            out += plain;
        else
            out.append(text, c.pos, c.length);
    }
    return out;
}

} // namespace tasquelo
