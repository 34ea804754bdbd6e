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

void AppendScalar(UChar32 cp, std::string& out)
{
    const auto put = [&](UChar32 value) { out.push_back(static_cast<char>(value)); };
    if (cp < 0x80) {
        put(cp);
    } else if (cp < 0x800) {
        put(0xC0 | (cp >> 6));
        put(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        put(0xE0 | (cp >> 12));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    } else {
        put(0xF0 | (cp >> 18));
        put(0x80 | ((cp >> 12) & 0x3F));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    }
}

} // namespace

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
        const std::string_view ch = text.substr(pos, length);
        const UChar32 cp = DecodeScalar(ch);
        if (cp < 0)
            out.append(ch);
        else
            AppendScalar(u_tolower(cp), out);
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
