#include "ui/EditorCodec.h"


namespace tasquelo {

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 sequence at the front of `bytes`, and its
// code point; 0 when the first byte does not start one.
std::size_t WellFormedSequence(std::string_view bytes, char32_t& codePoint)
{
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = at(0);
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;  // the range allowed for the second byte
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0; // no overlong forms
        else if (lead == 0xED)
            high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90; // no overlong forms
        else if (lead == 0xF4)
            high = 0x8F; // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (bytes.size() < length || at(1) < low || at(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (!IsContinuation(at(i)))
            return 0;
    char32_t value = lead & (0xFF >> (length + 1));
    for (std::size_t i = 1; i < length; ++i)
        value = (value << 6) | (at(i) & 0x3F);
    codePoint = value;
    return length;
}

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
        const std::size_t length = WellFormedSequence(bytes.substr(i), codePoint);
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
        if (codePoint < 0x80) {
            put(static_cast<char>(codePoint));
        } else if (codePoint < 0x800) {
            put(static_cast<char>(0xC0 | (codePoint >> 6)));
            put(static_cast<char>(0x80 | (codePoint & 0x3F)));
        } else if (codePoint < 0x10000) {
            put(static_cast<char>(0xE0 | (codePoint >> 12)));
            put(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
            put(static_cast<char>(0x80 | (codePoint & 0x3F)));
        } else {
            put(static_cast<char>(0xF0 | (codePoint >> 18)));
            put(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
            put(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
            put(static_cast<char>(0x80 | (codePoint & 0x3F)));
        }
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
QString DecodeEditorBytes(std::string_view bytes)
{
    qsizetype units = 0;
    DecodeUnits(bytes, [&units](char16_t) { ++units; });
    QString out(units, Qt::Uninitialized);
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
