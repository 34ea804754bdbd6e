/*
 * Escapes text for an HTML page in two alternating moves: the longest run that needs no change is
 * appended in one piece, then the one character that stopped it goes out as a reference or as
 * U+FFFD. So a<b is appended as a, then &lt;, then b.
 */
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
    // The second range takes in DEL and the C1 controls; 0xA0, the no-break space, is the first
    // scalar past it and is kept.
    return !(scalar < 0x20 || (scalar >= 0x7F && scalar < 0xA0));
}

// ASCII that goes to the page as it is: printable, or a tab, and no markup.
constexpr bool IsPlainAscii(unsigned char byte)
{
    return (byte >= 0x20 && byte < 0x7F && byte != '&' && byte != '<' && byte != '>' && byte != '"' && byte != '\'')
           || byte == '\t';
}

} // namespace

void AppendHtmlText(std::string_view text, std::string& out)
{
    for (std::size_t pos = 0; pos < text.size();) {
        // Runs of what goes out as it is, most of a line, go out in one append.
        std::size_t plainEnd = pos;
        while (plainEnd < text.size()) {
            const auto byte = static_cast<unsigned char>(text[plainEnd]);
            if (byte < 0x80) {
                if (!IsPlainAscii(byte))
                    break;
                ++plainEnd;
                continue;
            }
            const std::size_t length = CharLength(text, plainEnd);
            // A non-ASCII character takes at least two bytes in UTF-8, so a length of 1 here means
            // a malformed byte, which must end the run.
            if (length == 1 || !IsAllowedInPage(ScalarAt(text, plainEnd, length)))
                break;
            plainEnd += length;
        }
        if (plainEnd > pos) {
            out.append(text, pos, plainEnd - pos);
            pos = plainEnd;
            // Back to the loop test, since the run may have reached the end of the text, where
            // there is no byte to read below.
            continue;
        }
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
