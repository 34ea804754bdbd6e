#include "text/LowerCase.h"

#include "text/Utf8Char.h"

#include <unicode/uchar.h>

namespace tasquelo {

namespace {

// Decodes a multi-byte character; returns -1 for overlong forms, surrogates
// and values beyond U+10FFFF, which are kept as raw bytes.
UChar32 DecodeScalar(std::string_view ch)
{
    const auto byte = [&](std::size_t i) { return static_cast<UChar32>(static_cast<unsigned char>(ch[i])); };
    UChar32 cp = -1;
    UChar32 minimum = 0;
    switch (ch.size()) {
    case 2:
        cp = ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
        minimum = 0x80;
        break;
    case 3:
        cp = ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
        minimum = 0x800;
        break;
    case 4:
        cp = ((byte(0) & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) | (byte(3) & 0x3F);
        minimum = 0x10000;
        break;
    default:
        return -1;
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return -1;
    return cp;
}

std::size_t EncodeScalar(UChar32 cp, char* out)
{
    const auto put = [&](std::size_t i, UChar32 value) { out[i] = static_cast<char>(value); };
    if (cp < 0x80) {
        put(0, cp);
        return 1;
    }
    if (cp < 0x800) {
        put(0, 0xC0 | (cp >> 6));
        put(1, 0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        put(0, 0xE0 | (cp >> 12));
        put(1, 0x80 | ((cp >> 6) & 0x3F));
        put(2, 0x80 | (cp & 0x3F));
        return 3;
    }
    put(0, 0xF0 | (cp >> 18));
    put(1, 0x80 | ((cp >> 12) & 0x3F));
    put(2, 0x80 | ((cp >> 6) & 0x3F));
    put(3, 0x80 | (cp & 0x3F));
    return 4;
}

} // namespace

std::size_t LowerCaseCharacter(std::string_view character, char* out)
{
    if (character.size() == 1) {
        const char c = character[0];
        out[0] = c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
        return 1;
    }
    const UChar32 cp = DecodeScalar(character);
    if (cp < 0) {
        character.copy(out, character.size());
        return character.size();
    }
    return EncodeScalar(u_tolower(cp), out);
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
        char lowered[4];
        out.append(lowered, LowerCaseCharacter(text.substr(pos, length), lowered));
        pos += length;
    }
}

std::string LowerCase(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    AppendLowerCase(text, out);
    return out;
}

} // namespace tasquelo
