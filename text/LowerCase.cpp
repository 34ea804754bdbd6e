/*
 * Lowercases UTF-8 text character by character, appending to a string the caller supplies. ASCII
 * is handled by arithmetic; any other character is split off by CharLength, decoded by ScalarAt,
 * mapped by ICU and encoded again.
 */
#include "text/LowerCase.h"

#include "text/Utf8Char.h"

#include <unicode/uchar.h>

namespace tasquelo {

std::size_t LowerCaseCharacter(std::string_view character, char* out)
{
    if (character.size() == 1) {
        const char c = character[0];
        out[0] = c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
        return 1;
    }
    // Overlong forms, surrogates and values beyond U+10FFFF are kept as raw bytes.
    const std::int32_t scalar = ScalarAt(character, 0, character.size());
    if (scalar < 0) {
        character.copy(out, character.size());
        return character.size();
    }
    // The length can change: U+0130 takes two bytes, its lowercase i one.
    return EncodeScalar(static_cast<char32_t>(u_tolower(scalar)), out);
}

void AppendLowerCase(std::string_view text, std::string& out)
{
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char c = text[pos];
        // ASCII is most of Spanish prose: keep it off the ICU path.
        if (static_cast<unsigned char>(c) < 0x80) {
            out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c);
            ++pos;
            continue;
        }
        const std::size_t length = CharLength(text, pos);
        // CharLength gives at most four bytes, so a raw copy fits too.
        char lowered[MaxScalarBytes];
        out.append(lowered, LowerCaseCharacter(text.substr(pos, length), lowered));
        pos += length;
    }
}

std::string LowerCase(std::string_view text)
{
    std::string out;
    // Only a first guess: U+023A takes two bytes, its lowercase U+2C65 three.
    out.reserve(text.size());
    AppendLowerCase(text, out);
    return out;
}

} // namespace tasquelo
