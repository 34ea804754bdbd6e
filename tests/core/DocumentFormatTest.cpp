#include "document/DocumentFormat.h"

#include <gtest/gtest.h>

using namespace tasquelo;

TEST(DocumentFormat, DecodesLinesAsTheEditorHoldsThem)
{
    const std::string bom = "\xEF\xBB\xBF";
    struct Case {
        std::string bytes;
        bool hasBom;
        std::string text;
    } cases[] = {
        {"", false, ""},
        {bom, true, ""},
        {bom + "uno\r\n", true, "uno"},                 // one line loses its break
        {bom + "uno\r\ndos", true, "uno\r\ndos\r\n"},   // two lines each get one
        {bom + "uno\ndos\rtres\r\n", true, "uno\r\ndos\r\ntres\r\n"},
        {bom + "\r\nuno", true, "\r\nuno\r\n"},         // an empty first line stays
        {bom + "uno\r\n\r\n", true, "uno\r\n\r\n"},
        {bom + "a\x1A" "b\r\nc", true, "a"},
        {"\x83\x7A\x83\x93\r\nx", false, "\x83\x7A\x83\x93\r\nx\r\n"}, // Shift_JIS kept as bytes
        {"\xEF\xBB" "a", false, "\xEF\xBB" "a"},
    };
    for (const auto& c : cases) {
        const DecodedDocument document = DecodeDocument(c.bytes);
        EXPECT_EQ(document.hasBom, c.hasBom) << testing::PrintToString(c.bytes);
        EXPECT_EQ(document.text, c.text) << testing::PrintToString(c.bytes);
    }
}

TEST(DocumentFormat, EncodingWritesTheMarkAndTheTextUnchanged)
{
    EXPECT_EQ(EncodeDocument("a\r\nb"), "\xEF\xBB\xBF" "a\r\nb");
    EXPECT_EQ(EncodeDocument(""), "\xEF\xBB\xBF");
    const std::string text = "uno\r\ndos\r\n";
    EXPECT_EQ(DecodeDocument(EncodeDocument(text)).text, text);
}
