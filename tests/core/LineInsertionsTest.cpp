#include "support/InsertLines.h"
#include "text/LineInsertions.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace tasquelo;

namespace {

LineInsertions Lines(const std::vector<std::pair<std::size_t, std::string>>& lines)
{
    LineInsertions insertions;
    for (const auto& [after, line] : lines)
        insertions.AddLineAfter(after).append(line);
    return insertions;
}

} // namespace

TEST(InsertLines, PutsEachNewLineAfterItsLine)
{
    struct Case {
        std::string text;
        std::vector<std::pair<std::size_t, std::string>> lines;
        std::string expected;
    } cases[] = {
        {"a\r\nb", {}, "a\r\nb"},
        {"a\r\nb", {{0, "x"}}, "a\r\nx\r\nb"},
        {"a\r\nb", {{1, "x"}}, "a\r\nb\r\nx"},
        {"a\r\nb", {{0, "x"}, {0, "y"}, {1, "z"}}, "a\r\nx\r\ny\r\nb\r\nz"},
        {"a\r\nb\r\nc", {{0, "x"}, {2, "z"}}, "a\r\nx\r\nb\r\nc\r\nz"},
        // The empty line after a final line break is a line too.
        {"a\r\n", {{0, "x"}, {1, "y"}}, "a\r\nx\r\n\r\ny"},
        {"", {{0, ""}}, "\r\n"},
        {"", {{0, "x"}, {0, ""}}, "\r\nx\r\n"},
        {"\r\n\r\n", {{1, ""}, {2, "z"}}, "\r\n\r\n\r\n\r\nz"},
        {"a\r\nb", {{0, ""}, {1, ""}}, "a\r\n\r\nb\r\n"},
        // Past the last line: at the end.
        {"a", {{5, "x"}}, "a\r\nx"},
        // Lines of bytes that are not UTF-8 are only bytes.
        {"\xFF\r\n\xC3", {{0, "\xE2\x80\xA9"}, {1, "\xED\xB2\x80"}}, "\xFF\r\n\xE2\x80\xA9\r\n\xC3\r\n\xED\xB2\x80"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(test::InsertLines(c.text, Lines(c.lines)), c.expected) << testing::PrintToString(c.text);
}
