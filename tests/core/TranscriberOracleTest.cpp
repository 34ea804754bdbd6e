// The fast transcriber (rules grouped by first byte) against the literal one
// that scans the whole table at every position.

#include "reading/Transcriber.h"
#include "tests/oracle/LiteralTranscriber.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace tasquelo;
using namespace std::string_literals;
using oracle::TranscribeLineLiterally;

namespace {

std::string Printable(std::string_view bytes)
{
    static const char* const hex = "0123456789ABCDEF";
    std::string out;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            out += c;
        } else {
            out += "\\x";
            out += hex[byte >> 4];
            out += hex[byte & 0xF];
        }
    }
    return out;
}

// The steps of the fast transcriber's alignment in the oracle's terms.
std::vector<oracle::LiteralStep> Steps(const Transcriber::AlignedReading& aligned)
{
    std::vector<oracle::LiteralStep> steps;
    for (const Transcriber::Step& step : aligned.steps) {
        steps.push_back({step.lineBegin, step.lineEnd,
                         aligned.reading.substr(step.readingBegin, step.readingEnd - step.readingBegin)});
    }
    return steps;
}

// Checks that the alignment of `line` is the literal transcription's steps
// (and its reading the plain reading); returns a description of the first
// difference, or nothing.
std::string AlignmentDifference(const Transcriber& transcriber, const ReadingTable& table, std::string_view line)
{
    const Transcriber::AlignedReading aligned = transcriber.AlignLine(line);
    if (aligned.reading != transcriber.TranscribeLine(line))
        return "aligned reading \"" + Printable(aligned.reading) + "\" differs from the plain one";
    const std::vector<oracle::LiteralStep> fast = Steps(aligned);
    const std::vector<oracle::LiteralStep> literal = oracle::AlignLineLiterally(line, table);
    for (std::size_t i = 0; i < std::max(fast.size(), literal.size()); ++i) {
        const auto show = [](const std::vector<oracle::LiteralStep>& steps, std::size_t at) {
            if (at >= steps.size())
                return std::string("none");
            return "[" + std::to_string(steps[at].lineBegin) + ", " + std::to_string(steps[at].lineEnd) + ") \""
                   + Printable(steps[at].reading) + "\"";
        };
        const bool same = i < fast.size() && i < literal.size() && fast[i].lineBegin == literal[i].lineBegin
                          && fast[i].lineEnd == literal[i].lineEnd && fast[i].reading == literal[i].reading;
        if (!same)
            return "step " + std::to_string(i) + ": " + show(fast, i) + ", literally " + show(literal, i);
    }
    return {};
}

std::string Repeat(std::string_view piece, std::size_t times)
{
    std::string out;
    for (std::size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

std::string Describe(const ReadingTable& table, std::string_view line)
{
    std::string text = "line \"" + Printable(line) + "\", rules:";
    for (const Ttable& rule : table.rules)
        text += " [\"" + Printable(rule.Pattern) + "\" -> \"" + Printable(rule.Reading) + "\" "
                + std::to_string(rule.Advance) + "]";
    return text;
}

} // namespace

TEST(LiteralTranscriber, LowerCasesWellFormedCharactersOnly)
{
    // Á Ñ Ü, İ (to plain i, one byte shorter), Σ (never final ς), Ⱥ (two bytes
    // to three), ẞ (three to two); stray, truncated, overlong and surrogate
    // sequences stay as they are.
    // clang-format off
    EXPECT_EQ(oracle::LowerCaseLiterally("\xC3\x81\xC3\x91\xC3\x9C" "AZ"), "\xC3\xA1\xC3\xB1\xC3\xBC" "az");
    EXPECT_EQ(oracle::LowerCaseLiterally("\xC4\xB0\xCE\xA3"), "i\xCF\x83");
    EXPECT_EQ(oracle::LowerCaseLiterally("\xC8\xBA\xE1\xBA\x9E"), "\xE2\xB1\xA5\xC3\x9F");
    const std::string raw = "\x80\xC3" "A" "\xC0\x81\xED\xA0\x80\xF7\xBF\xBF\xBF\xFF";
    EXPECT_EQ(oracle::LowerCaseLiterally(raw), "\x80\xC3" "a" "\xC0\x81\xED\xA0\x80\xF7\xBF\xBF\xBF\xFF");
    EXPECT_EQ(oracle::StripAccentsLiterally("\xC3\xA1\xC3\xA9\xC3\xAD\xC3\xB3\xC3\xBA\xC3\x81\xC3\xBC"), "aeiou\xC3\x81\xC3\xBC");
    // clang-format on
}

TEST(LiteralTranscriber, ComposesLettersWithTheMarksAfterThem)
{
    // clang-format off
    const struct {
        std::string written;
        std::string composed;
    } cases[] = {
        {"cancio\xCC\x81n NIN\xCC\x83O pingu\xCC\x88ino", "canci\xC3\xB3n NI\xC3\x91O ping\xC3\xBCino"},
        // Both marks, one after the other; U+0341 is the acute's twin.
        {"u\xCC\x88\xCC\x81 o\xCD\x81", "\xC7\x98 \xC3\xB3"},
        // Marks that make nothing with what stands before them stay.
        {"x\xCC\x81 \xCC\x81 a\xCC\xB2 o\xCC\x81\xCC\x81 \xFF\xCC\x81", "x\xCC\x81 \xCC\x81 a\xCC\xB2 \xC3\xB3\xCC\x81 \xFF\xCC\x81"},
        // U+0370 is past the block of combining marks.
        {"a\xCD\xB0", "a\xCD\xB0"},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(oracle::ComposeMarksLiterally(c.written), c.composed) << Printable(c.written);
}

TEST(TranscriberAgainstLiteral, TrickyCases)
{
    struct Case {
        const char* name;
        ReadingTable table;
        std::vector<std::string> lines;
        std::string firstReading; // the reading of the first line, checked against the oracle too
        // clang-format off
    } cases[] = {
        {"look-ahead advance",
         {{{"nc", "ン", 1}, {"ca", "カ", 2}, {"c", "ク", 1}, {"a", "ア", 1}}},
         {"nca", "ncc", "nnc", "nc"},
         "ンカ"},
        {"negative and oversized advance",
         {{{"x", "X", -1}, {"y", "Y", 3}, {"z", "Z", 32767}, {"w", "W", -32768}}},
         {"axbc", "aybcd", "ay", "azbc", "awb", "yyyy"},
         "aX"},
        {"empty pattern in the middle of the table",
         {{{"a", "ア", 1}, {"", "_", 1}, {"b", "B", 1}, {"", "-", 2}}},
         {"abc", "ba", "\xC3\xB1" "a", ""},
         "ア__"},
        {"empty pattern with look-ahead and negative advance",
         {{{"", "_", -1}}},
         {"abc", "x"},
         "_"},
        {"pattern ending in a truncated sequence",
         {{{"a\xC3", "T", 2}, {"\xE3\x81", "K", 1}, {"a", "A", 1}}},
         {"a\xC3\xA9", "a\xC3", "a\xC3" "b", "\xE3\x81\x82", "\xE3\x81", "\xE3\x81" "x"},
         "Ae"},
        {"pattern whose first byte is a continuation byte",
         {{{"\xA9", "C", 1}, {"\x80\x80", "D", 1}, {"e", "E", 1}}},
         {"\xC3\xA9", "\xA9", "\x80\x80\x80", "x\xA9y"},
         "E"},
        {"invalid bytes in line and pattern",
         {{{"\xFF", "F", 1}, {"\xC0\x80", "O", 1}, {"\xED\xA0\x80", "S", 1}}},
         {"\xFF\xFE", "\xC0\x80\xC0", "\xED\xA0\x80\xED\xA0", "\xF8\x88\x80\x80\x80"},
         "F\xFE"},
        {"dotted capital I and sigma",
         {{{"i", "イ", 1}, {"\xCF\x83", "ス", 1}, {"\xCF\x82", "final", 1}}},
         {"\xC4\xB0\xCE\xA3", "\xC4\xB1\xCF\x82", "I\xCE\xA3I"},
         "イス"},
        {"capital accented vowels fold like small ones",
         {{{"a", "ア", 1}, {"e", "エ", 1}, {"i", "イ", 1}, {"o", "オ", 1}, {"u", "ウ", 1}, {"\xC3\xBC", "ü", 1}}},
         {"\xC3\x81\xC3\x89\xC3\x8D\xC3\x93\xC3\x9A", "\xC3\x9C\xC3\xBC", "\xC3\x80\xC3\x82"},
         "アエイオウ"},
        {"accented patterns never match once folded",
         {{{"\xC3\xA1", "never", 1}, {"a", "ア", 1}}},
         {"\xC3\xA1", "\xC3\x81"},
         "ア"},
        {"pattern at the very end of the line",
         {{{"ón", "オン", 2}, {"on", "on", 2}, {"n", "ン", 1}}},
         {"cancion", "CANCIÓN", "n", "canción\xC3"},
         "caンcion"},
        {"NUL bytes are text like any other, also at the end of the line",
         {{{"a\0"s, "N", 2}, {"a", "A", 1}, {"\0"s, "Z", 1}}},
         {"a", "a\0"s, "a\0b"s, "\0\0a"s},
         "A"},
        {"letters and the combining marks they take are one character",
         {{{"cio", "シオ", 3}, {"n", "ン", 2}, {"\xC3\xBC", "ü", 1}, {"\xCC\x81", "´", 1}, {"a", "ア", 1}}},
         {"cio\xCC\x81n", "cancio\xCC\x81n", "nio\xCC\x81 u\xCC\x88 \xCC\x81" "a", "x\xCC\x81\xCC\x81" "a o\xCC\x81\xCC\xB2", "\xC3\x93\xCC\x81",
          "\xCC\x83", "\xC3\xCC\x81 \xE3\x81\xCC\x81", "n\xCC\x83\xCC\x83", "U\xCC\x88\xCC\x81" "A\xCC\x80",
          // ASCII runs longer than eight bytes, the last letter of each taking marks
          "las canciones de la cancio\xCC\x81n y la nanaaaaaaaaau\xCC\x88\xCC\x81 ca\xC3\xB1on"},
         "シオン"},
        {"pattern longer than the rest",
         {{{"abcd", "X", 4}, {"a", "A", 1}}},
         {"abc", "abcd", "aabcd"},
         "Abc"},
        // A reading a hundred times longer than its line outgrows the room
        // sized for the line, which then grows in the middle of the line; past
        // a megabyte it is let go after the line, and the lines after it
        // start again in a fresh one.
        {"readings far longer than the line",
         {{{"a", "<" + std::string(250, '~') + ">", 1}, {"b", "\xE3\x83\x96", 1}}},
         {Repeat("aab", 2000), "ba", "a", Repeat("b", 100)},
         Repeat("<" + std::string(250, '~') + "><" + std::string(250, '~') + ">\xE3\x83\x96", 2000)},
        // The groups of a long line are looked up a block of positions at a
        // time: a 13-byte period puts a pattern, a kana read by a rule and
        // one passed through across every block boundary.
        {"lines longer than a block of positions",
         {{{"cio", "\xE3\x82\xB7\xE3\x82\xAA", 3}, {"n", "\xE3\x83\xB3", 1}, {"\xE3\x82\xA2", "A", 1}}},
         {Repeat("CI\xC3\xB3n\xE3\x82\xA2\xE3\x82\xA4 x", 1500), Repeat("a\xE3\x82\xA4" "ci\xC3\xB3", 3000)},
         Repeat("\xE3\x82\xB7\xE3\x82\xAA\xE3\x83\xB3" "A\xE3\x82\xA4 x", 1500)},
    };
    // clang-format on
    for (const auto& c : cases) {
        const Transcriber transcriber = *Transcriber::Build(c.table);
        for (const std::string& line : c.lines) {
            EXPECT_EQ(transcriber.TranscribeLine(line), TranscribeLineLiterally(line, c.table))
                << c.name << ": " << Describe(c.table, line);
            EXPECT_EQ(AlignmentDifference(transcriber, c.table, line), "") << c.name << ": " << Describe(c.table, line);
        }
        EXPECT_EQ(TranscribeLineLiterally(c.lines.front(), c.table), c.firstReading) << c.name;
    }
}

TEST(TranscriberAgainstLiteral, RandomTablesAndLines)
{
    // Pieces that text and patterns are made of: plain and capital letters,
    // accented capitals, ü ñ, İ Σ σ ς, letters whose lower case changes length,
    // kana, and bytes that are not whole characters.
    // clang-format off
    const std::vector<std::string> pieces = {
        "a", "c", "e", "h", "l", "n", "o", "r", "s", " ", "A", "C", "L", "N", "O", "I",
        "\xC3\xA1", "\xC3\xA9", "\xC3\xB3", "\xC3\x81", "\xC3\x89", "\xC3\x93", "\xC3\x9A", "\xC3\x8D",
        "\xC3\xBC", "\xC3\x9C", "\xC3\xB1", "\xC3\x91", "\xC4\xB0", "\xCE\xA3", "\xCF\x83", "\xCF\x82",
        "\xC8\xBA", "\xE1\xBA\x9E", "\xE2\x84\xAA", "\xE3\x81\x82", "\xF0\x9F\x98\x80",
        "\xC3", "\xE3\x81", "\x80", "\xA9", "\xFF", "\xC0\x80", "\xED\xA0\x80", "\xF7\xBF\xBF\xBF", "\0"s,
        // Combining marks: acute, diaeresis, tilde, grave, dot below, the
        // acute's twin U+0341, the last of the block and the first past it.
        "\xCC\x81", "\xCC\x88", "\xCC\x83", "\xCC\x80", "\xCC\xA3", "\xCD\x81", "\xCD\xAF", "\xCD\xB0",
    };
    // Patterns are written in already-folded text, as a table would be, with
    // a few raw pieces mixed in.
    const std::vector<std::string> patternPieces = {
        "a", "c", "e", "h", "l", "n", "o", "r", "s", " ", "i", "u", "\xC3\xBC", "\xC3\xB1",
        "\xCF\x83", "\xCF\x82", "\xE2\xB1\xA5", "\xC3\x9F", "k", "\xE3\x81\x82", "\xC3\xA1",
        "\xC3", "\xE3\x81", "\x80", "\xA9", "\xFF", "\xC0\x80", "\xED\xA0\x80", "\0"s,
        "\xC3\xA0", "\xCC\x81", "\xCC\x88", "\xCC",
    };
    // clang-format on

    std::mt19937 random(20261215);
    const auto below = [&](std::size_t bound) {
        return static_cast<std::size_t>(std::uniform_int_distribution<std::size_t>(0, bound - 1)(random));
    };
    const auto advance = [&]() -> std::int16_t {
        switch (below(10)) {
        case 0: return static_cast<std::int16_t>(-1 - static_cast<int>(below(3)));
        case 1: return static_cast<std::int16_t>(5 + below(40));
        case 2: return std::int16_t{32767};
        default: return static_cast<std::int16_t>(1 + below(3));
        }
    };

    for (int round = 0; round < 300; ++round) {
        ReadingTable table;
        const std::size_t ruleCount = round % 10 == 0 ? below(301) : below(40);
        for (std::size_t r = 0; r < ruleCount; ++r) {
            Ttable rule;
            // One empty pattern in about two hundred rules.
            const std::size_t length = below(200) == 0 ? 0 : 1 + below(3);
            for (std::size_t i = 0; i < length; ++i)
                rule.Pattern += patternPieces[below(patternPieces.size())];
            // Readings are tagged with the rule's place, so that taking the
            // wrong rule shows; some are stretched to lengths around the
            // sixteen bytes that short readings are copied in.
            rule.Reading = "<" + std::to_string(r) + ">";
            if (below(4) == 0)
                rule.Reading.resize(std::max<std::size_t>(rule.Reading.size(), 14 + below(6)), '~');
            rule.Advance = advance();
            table.rules.push_back(std::move(rule));
        }
        const Transcriber transcriber = *Transcriber::Build(table);
        for (int l = 0; l < 25; ++l) {
            std::string line;
            const std::size_t length = below(30);
            for (std::size_t i = 0; i < length; ++i)
                line += pieces[below(pieces.size())];
            const std::string fast = transcriber.TranscribeLine(line);
            const std::string literal = TranscribeLineLiterally(line, table);
            ASSERT_EQ(fast, literal) << Describe(table, line);
            // Which characters each piece of the reading came from, step by step.
            ASSERT_EQ(AlignmentDifference(transcriber, table, line), "") << Describe(table, line);
        }
    }
}

TEST(Transcriber, RefusesTablesTheLoaderNeverGives)
{
    // Its index has room for 300 rules, and a rule with Advance 0 would
    // never let a line's reading end: each is refused as the loader refuses
    // a file that holds it, at the rule's line.
    const auto tooMany = Transcriber::Build(ReadingTable{std::vector<Ttable>(301, Ttable{"a", "A", 1})});
    ASSERT_FALSE(tooMany);
    EXPECT_EQ(tooMany.Error().failure, TableFailure::TooManyRules);
    EXPECT_EQ(tooMany.Error().Where(), "line 301: more than 300 rules");
    EXPECT_TRUE(Transcriber::Build(ReadingTable{std::vector<Ttable>(300, Ttable{"a", "A", 1})}));
    const auto standsStill = Transcriber::Build(ReadingTable{{{"b", "B", 1}, {"a", "A", 0}}});
    ASSERT_FALSE(standsStill);
    EXPECT_EQ(standsStill.Error().failure, TableFailure::InvalidContent);
    EXPECT_EQ(standsStill.Error().Where(), "line 2: the advance is 0");
}
