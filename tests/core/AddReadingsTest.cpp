/*
 * Compares the whole output of AddReadings, line ends included, for short texts and tiny tables.
 */
#include "reading/AddReadings.h"

#include <gtest/gtest.h>

using namespace tasquelo;

TEST(AddReadings, WritesAReadingUnderEveryNonEmptyLine)
{
    // Letters without a rule are copied: in Hola the H comes out as h, then o and la give オラ.
    const Transcriber transcriber(ReadingTable{{{"o", "オ", 1}, {"la", "ラ", 2}}});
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
    const Transcriber transcriber(ReadingTable{{{"la", "ラ", 2}}});
    // This holds "la", "ラ" and an empty last line, which the second run handles as three lines.
    const std::string once = AddReadings("la", transcriber);
    EXPECT_EQ(AddReadings(once, transcriber), "la\r\nラ\r\nラ\r\nラ\r\n\r\n");
}
