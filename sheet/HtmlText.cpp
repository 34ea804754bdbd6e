#include "sheet/HtmlText.h"

#include "text/Utf8Char.h"

namespace tasquelo {

namespace {

constexpr std::string_view ReplacementCharacter = "\xEF\xBF\xBD";

bool IsAllowedInPage(std::int32_t scalar)
{
    if (scalar < 0)
        return false;
    if (scalar == '\t')
        return true;
    return !(scalar < 0x20 || (scalar >= 0x7F && scalar < 0xA0));
}

} // namespace

void AppendHtmlText(std::string_view text, std::string& out)
{
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = CharLength(text, pos);
        const char byte = text[pos];
        switch (byte) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default:
            if (IsAllowedInPage(ScalarAt(text, pos, length)))
                out.append(text, pos, length);
            else
                out += ReplacementCharacter;
        }
        pos += length;
    }
}

} // namespace tasquelo
