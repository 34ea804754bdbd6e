#include "text/LineBreaks.h"
#include "text/LineReader.h"

#include <gtest/gtest.h>

using namespace tasquelo;

TEST(LineReader, SplitsAtEveryLineEndStyle)
{
    using Lines = std::vector<std::string_view>;
    struct Case {
        std::string bytes;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\rc\r\nd", {"a", "b", "c", "d"}},
        {"a\n\r", {"a", ""}},             // LF then CR: two line ends
        {"a\r\n\r\n", {"a", ""}},         // each further break gives an empty line
        {"\r\n", {""}},
        {"a\x1A" "b\r\nc", {"a"}},        // byte 26 ends the file
        {"\x1A" "a", {}},
        {std::string("a\0b", 3), {std::string_view("a\0b", 3)}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitLines(c.bytes), c.lines) << testing::PrintToString(c.bytes);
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
    EXPECT_EQ(NormalizeLineBreaks("a\rb\nc\r\nd\n\r"), "a\r\nb\r\nc\r\nd\r\n\r\n");
    EXPECT_TRUE(HasOnlyCrLf("a\r\nb\r\n"));
    EXPECT_FALSE(HasOnlyCrLf("a\r"));
    EXPECT_FALSE(HasOnlyCrLf("a\nb"));
    EXPECT_FALSE(HasOnlyCrLf("a\r\r\n"));
}
