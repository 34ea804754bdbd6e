/*
 * Checks the lines a reader gives, up to and past the end of its text, and the rewriting of lone
 * CR and LF as CR LF.
 */
#include "text/LineBreaks.h"
#include "text/LineReader.h"

#include "support/LineEndingCases.h"
#include "support/SplitLines.h"

#include <gtest/gtest.h>

using namespace tasquelo;
using namespace tasquelo::test;

TEST(LineReader, SplitsAtEveryLineEndStyle)
{
    for (const LineEndingCase& c : LineEndingCases()) {
        const std::vector<std::string_view> expected(c.lines.begin(), c.lines.end());
        EXPECT_EQ(SplitLines(c.bytes), expected) << c.name;
    }
}

TEST(LineReader, ReadingAtTheEndGivesAnEmptyLine)
{
    LineReader reader("x");
    EXPECT_EQ(reader.ReadLine(), "x");
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(reader.ReadLine(), "");
}

TEST(LineBreaks, LoneCrAndLfBecomeCrLf)
{
    // A CR after an LF is a break of its own, so the \n\r at the end gives two breaks, while \r\n
    // stays one.
    EXPECT_EQ(NormalizeLineBreaks("a\rb\nc\r\nd\n\r"), "a\r\nb\r\nc\r\nd\r\n\r\n");
    EXPECT_TRUE(HasOnlyCrLf("a\r\nb\r\n"));
    EXPECT_FALSE(HasOnlyCrLf("a\r"));
    EXPECT_FALSE(HasOnlyCrLf("a\nb"));
    EXPECT_FALSE(HasOnlyCrLf("a\r\r\n"));
}
