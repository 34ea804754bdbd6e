#include "document/DocumentFormat.h"

#include "support/LineEndingCases.h"
#include "support/ProgramTexts.h"

#include <gtest/gtest.h>

using namespace tasquelo;
using namespace tasquelo::test;

TEST(DocumentFormat, DecodesLinesAsTheEditorHoldsThem)
{
    for (const LineEndingCase& c : LineEndingCases()) {
        // The mark is not text; a single line gives a text without a line
        // break; two or more lines each get CR LF, an empty first line too.
        std::vector<std::string> lines = c.lines;
        const bool marked = !lines.empty() && lines.front().starts_with(Bom);
        if (marked)
            lines.front().erase(0, Bom.size());
        std::string text;
        if (lines.size() == 1)
            text = lines.front();
        else
            for (const std::string& line : lines)
                text += line + "\r\n";

        const DecodedDocument document = DecodeDocument(c.bytes);
        EXPECT_EQ(document.hasBom, marked) << c.name;
        EXPECT_EQ(document.text, text) << c.name;
    }
}

TEST(DocumentFormat, EncodingWritesTheMarkAndTheTextUnchanged)
{
    EXPECT_EQ(EncodeDocument("a\r\nb"), Bom + "a\r\nb");
    EXPECT_EQ(EncodeDocument(""), Bom);
    const std::string text = "uno\r\ndos\r\n";
    EXPECT_EQ(DecodeDocument(EncodeDocument(text)).text, text);
}
