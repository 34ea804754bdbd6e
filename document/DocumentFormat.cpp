/*
 * Turns file bytes into editor text and back; encoding adds the mark whatever `hasBom` was, so
 * decoding and saving an unmarked file changes its bytes.
 */
#include "document/DocumentFormat.h"

#include "text/LineBreaks.h"
#include "text/LineReader.h"
#include "text/Utf8Bom.h"

namespace tasquelo {

DecodedDocument DecodeDocument(std::string_view fileBytes)
{
    DecodedDocument document;
    LineReader reader(fileBytes);
    if (reader.AtEnd())
        return document;

    std::string_view first = reader.ReadLine();
    document.hasBom = StartsWithBom(first);
    if (document.hasBom)
        first.remove_prefix(Utf8Bom.size());
    // The extra sixteenth is for line breaks that grow from LF to CR LF: 1600 bytes reserve 1700,
    // room for 100 such lines before the string reallocates.
    document.text.reserve(fileBytes.size() + fileBytes.size() / 16);
    document.text.append(first);
    if (reader.AtEnd())
        return document;

    document.text.append(CrLf);
    while (!reader.AtEnd()) {
        document.text.append(reader.ReadLine());
        document.text.append(CrLf);
    }
    return document;
}

std::string EncodeDocument(std::string_view text)
{
    std::string bytes;
    bytes.reserve(Utf8Bom.size() + text.size());
    bytes.append(Utf8Bom);
    bytes.append(text);
    return bytes;
}

} // namespace tasquelo
