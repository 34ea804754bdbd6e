#include "ui/EditorCodec.h"

#include "text/Utf8Char.h"

namespace tasquelo {

namespace {

// Characters the text document does not keep as characters.
bool DocumentWouldAlter(char32_t codePoint)
{
    return codePoint == 0x2029 || codePoint == 0xFDD0 || codePoint == 0xFDD1;
}

// Walks `bytes` and gives every UTF-16 unit of the decoded text to `put`.
template <typename Put>
void DecodeUnits(std::string_view bytes, Put&& put)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) { // most of a Spanish text
            put(static_cast<char16_t>(lead));
            ++i;
            continue;
        }
        char32_t codePoint = 0;
        const std::size_t length = WellFormedPrefix(bytes.substr(i), codePoint);
        if (length == 0 || DocumentWouldAlter(codePoint)) {
            const std::size_t escaped = length == 0 ? 1 : length;
            for (std::size_t k = 0; k < escaped; ++k)
                put(EscapedByte(static_cast<unsigned char>(bytes[i + k])));
            i += escaped;
        } else if (codePoint < 0x10000) {
            put(static_cast<char16_t>(codePoint));
            i += length;
        } else {
            put(QChar::highSurrogate(codePoint));
            put(QChar::lowSurrogate(codePoint));
            i += length;
        }
    }
}

// Walks `text` and gives every byte of the encoded text to `put`.
template <typename Put>
void EncodeBytes(QStringView text, Put&& put)
{
    const auto utf8 = [&put](char32_t codePoint) {
        char bytes[MaxScalarBytes];
        const std::size_t length = EncodeScalar(codePoint, bytes);
        for (std::size_t k = 0; k < length; ++k)
            put(bytes[k]);
    };
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = text[i].unicode();
        if (unit < 0x80) {
            put(static_cast<char>(unit));
        } else if (unit == QChar::ParagraphSeparator) {
            put('\r');
            put('\n');
        } else if (QChar::isHighSurrogate(unit) && i + 1 < size && QChar::isLowSurrogate(text[i + 1].unicode())) {
            utf8(QChar::surrogateToUcs4(unit, text[i + 1].unicode()));
            ++i;
        } else if (unit >= 0xDC80 && unit <= 0xDCFF) {
            put(static_cast<char>(unit - 0xDC00));
        } else if (QChar::isSurrogate(unit)) {
            utf8(0xFFFD);
        } else {
            utf8(unit);
        }
    }
}

} // namespace

// Both directions count first and then fill a buffer of the exact size: the
// texts can be many megabytes, and a buffer grown by doubling would raise the
// peak memory of the reading command by as much again.
qsizetype DecodedLength(std::string_view bytes)
{
    qsizetype units = 0;
    DecodeUnits(bytes, [&units](char16_t) { ++units; });
    return units;
}

QString DecodeEditorBytes(std::string_view bytes)
{
    QString out(DecodedLength(bytes), Qt::Uninitialized);
    char16_t* next = reinterpret_cast<char16_t*>(out.data());
    DecodeUnits(bytes, [&next](char16_t unit) { *next++ = unit; });
    return out;
}

std::string EncodeEditorText(QStringView text)
{
    std::size_t size = 0;
    EncodeBytes(text, [&size](char) { ++size; });
    std::string out(size, '\0');
    char* next = out.data();
    EncodeBytes(text, [&next](char byte) { *next++ = byte; });
    return out;
}

} // namespace tasquelo
