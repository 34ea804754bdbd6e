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

} // namespace tasquelo
