#pragma once

#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

namespace tasquelo {

// The editor holds any document byte for byte, but QString and QTextDocument
// would silently replace what they cannot represent. So the bytes cross into
// the widget through this codec, which loses nothing:
// - every well-formed UTF-8 sequence becomes its character;
// - every other byte, and every byte of U+2029, U+FDD0 and U+FDD1 (which the
//   text document would turn into paragraph or frame breaks), becomes one lone
//   low surrogate U+DC80..U+DCFF that stands for that byte;
// - CR LF stays CR LF (the document turns it into a paragraph break).
QString DecodeEditorBytes(std::string_view bytes);

// The length of DecodeEditorBytes(bytes), without decoding: where a byte of
// the document stands in the editor's text.
qsizetype DecodedLength(std::string_view bytes);

// The way back, for the text the document gives (its raw text or a selection):
// paragraph separators (U+2029) become CR LF and the escape surrogates become
// their bytes again. A lone surrogate that is not one of ours (it can only come
// from another program's clipboard) becomes U+FFFD.
std::string EncodeEditorText(QStringView text);

// The lone surrogate that carries the byte `byte` (0x80..0xFF).
constexpr char16_t EscapedByte(unsigned char byte)
{
    return static_cast<char16_t>(0xDC00 + byte);
}

} // namespace tasquelo
