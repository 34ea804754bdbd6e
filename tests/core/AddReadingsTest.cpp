#include "reading/AddReadings.h"
#include "support/InsertLines.h"

#include <gtest/gtest.h>

using namespace tasquelo;

TEST(AddReadings, WritesAReadingUnderEveryNonEmptyLine)
{
    const Transcriber transcriber = *Transcriber::Build(ReadingTable{{{"o", "オ", 1}, {"la", "ラ", 2}}});
    struct Case {
        std::string before, after;
    } cases[] = {
        {"Hola", "Hola\r\nhオラ\r\n"},
        {"", "\r\n"},
        {"Hola\r\n", "Hola\r\nhオラ\r\n\r\n"},
        {"la\r\n\r\no", "la\r\nラ\r\n\r\no\r\nオ\r\n"},
        {"la\no\r", "la\r\nラ\r\no\r\nオ\r\n\r\n"}, // lone line ends count as CR LF
    };
    for (const auto& c : cases)
        EXPECT_EQ(AddReadings(c.before, transcriber), c.after) << testing::PrintToString(c.before);
}

TEST(AddReadings, SecondRunCopiesTheReadingsAndAddsAnEmptyLine)
{
    const Transcriber transcriber = *Transcriber::Build(ReadingTable{{{"la", "ラ", 2}}});
    const std::string once = AddReadings("la", transcriber);
    EXPECT_EQ(AddReadings(once, transcriber), "la\r\nラ\r\nラ\r\nラ\r\n\r\n");
}

// The readings put into the text as lines give the text AddReadings writes.
TEST(ReadingLines, PutInTheyMakeTheTextWithReadings)
{
    const Transcriber transcriber = *Transcriber::Build(ReadingTable{{{"o", "オ", 1}, {"la", "ラ", 2}, {"x", "", 1}}});
    const std::string texts[] = {
        "",
        "\r\n",
        "Hola",
        "Hola\r\n",
        "\r\n\r\nla\r\n\r\n",
        "la\r\n\r\no",
        "la\no\r",           // lone line ends count as CR LF
        "x\r\nla",           // a line whose reading is empty
        "ol\xFF\r\n\xC3",    // bytes that are not UTF-8
        "la \xE2\x80\xA9 o", // U+2029 inside a line
        "\xEF\xB7\x90la\r\n\xEF\xB7\x91",
        "\xED\xB2\x80o\r\n\xED\xA0\x80", // surrogates written out as UTF-8
        "\xF0\x9F\x98\x80 la\r\n",
    };
    for (const std::string& text : texts)
        EXPECT_EQ(test::InsertLines(NormalizeLineBreaks(text), ReadingLines(text, transcriber)),
                  AddReadings(text, transcriber))
            << testing::PrintToString(text);
}
