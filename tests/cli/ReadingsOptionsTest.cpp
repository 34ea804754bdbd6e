// The command line of tasquelo-readings: every spelling it takes, and the
// message for each it refuses. Whole words only: an abbreviation, bundled
// short options or a value glued to a switch are refused, not guessed at.

#include "cli/ReadingsOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using tasquelo::ParseReadingsOptions;
using tasquelo::ReadingsOptions;

namespace {

std::string Shown(const std::vector<std::string>& args)
{
    return testing::PrintToString(args);
}

} // namespace

TEST(ReadingsOptions, TakesEverySpellingTheManPageGives)
{
    const struct {
        std::vector<std::string> args;
        ReadingsOptions options;
    } cases[] = {
        {{}, {}},
        {{"-h"}, {.help = true}},
        {{"--help", "--version"}, {.help = true, .version = true}},
        {{"in.txt"}, {.input = "in.txt"}},
        // "-" is a standard stream, as an operand.
        {{"-", "-"}, {}},
        {{"-", "out.txt"}, {.output = "out.txt"}},
        {{"in.txt", "-"}, {.input = "in.txt"}},
        // Options may follow the operands.
        {{"in.txt", "out.txt", "--table", "t.txt", "--lf"},
         {.tablePath = "t.txt", .input = "in.txt", .output = "out.txt", .lf = true}},
        {{"--table=t.txt", "--html", "in.txt"}, {.tablePath = "t.txt", .html = true, .input = "in.txt"}},
        {{"--table=", "in.txt"}, {.tablePath = "", .input = "in.txt"}},
        // --table's value is taken as it is, whatever it looks like.
        {{"--table", "--", "in.txt"}, {.tablePath = "--", .input = "in.txt"}},
        {{"--table", "-x"}, {.tablePath = "-x"}},
        {{"--table", "a.txt", "--table=b.txt"}, {.tablePath = "b.txt"}},
        // After "--" every argument is a file name.
        {{"--", "--help", "-x"}, {.input = "--help", .output = "-x"}},
        {{"--", "-"}, {}},
        {{"--lf", "--lf"}, {.lf = true}},
        {{"--check"}, {.check = true}},
        {{"--strict", "--check", "t.txt"}, {.tablePath = "t.txt", .check = true, .strict = true}},
        {{"--check", "--table", "t.txt"}, {.tablePath = "t.txt", .check = true}},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseReadingsOptions(c.args);
        ASSERT_TRUE(parsed.Ok()) << Shown(c.args) << ": " << parsed.Error().message;
        EXPECT_EQ(*parsed, c.options) << Shown(c.args);
    }
}

TEST(ReadingsOptions, RefusesAnythingElseWithItsMessage)
{
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--bogus", "in.txt"}, "unknown option '--bogus'"},
        {{"--hel"}, "unknown option '--hel'"},
        {{"--tab", "t.txt"}, "unknown option '--tab'"},
        {{"--tablet.txt"}, "unknown option '--tablet.txt'"},
        {{"-hh"}, "unknown option '-hh'"},
        {{"--help=yes"}, "unknown option '--help=yes'"},
        {{"--HELP"}, "unknown option '--HELP'"},
        {{"---"}, "unknown option '---'"},
        // The first fault in the arguments wins over what they ask together.
        {{"--strict", "--bogus"}, "unknown option '--bogus'"},
        {{"in.txt", "--table"}, "option '--table' needs a file name"},
        {{"--strict"}, "option '--strict' goes with '--check'"},
        {{"--html", "--check"}, "option '--html' does not go with '--check'"},
        {{"--check", "--lf"}, "option '--lf' does not go with '--check'"},
        {{"--lf", "--html"}, "option '--lf' does not go with '--html'"},
        {{"--check", "a.txt", "b.txt"}, "'--check' takes one table"},
        {{"--check", "--table", "a.txt", "b.txt"}, "'--check' takes one table"},
        {{"a", "b", "c"}, "too many file names (at most INPUT and OUTPUT)"},
        {{"--help", "a", "b", "c"}, "too many file names (at most INPUT and OUTPUT)"},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseReadingsOptions(c.args);
        ASSERT_FALSE(parsed.Ok()) << Shown(c.args);
        EXPECT_EQ(parsed.Error().message, c.message) << Shown(c.args);
    }
}
