/*
 * Runs CheckTable over small rule tables and compares the warnings it returns, in order, with a
 * list of line numbers and text fragments. The table of cases builds its rules in memory, where a
 * rule's line is its place in the list counted from 1; the last test parses bytes first, which
 * ties the numbers to a file's layout. The cases also fix what is said when faults meet: a
 * repeated pattern is reported as a duplicate rather than as hidden, and a rule that can never
 * match is not blamed for hiding later ones.
 */
#include "table/TableCheck.h"
#include "table/TableLoader.h"

#include "support/ProgramTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace tasquelo;

namespace {

// The fragment may stand anywhere in the text, so a case pins the words that matter and leaves the
// rest of the wording free.
struct Expected {
    std::size_t line;
    std::string fragment; // a part of the warning's text
};

// Warnings are listed in the order they must come: by rule, and within one rule first the hiding
// pattern, then the letter that cannot match, then the advance, as the last case shows.
struct CheckCase {
    const char* name;
    std::vector<Ttable> rules;
    std::vector<Expected> warnings;
};

// Patterns are written as they stand in a table file (UTF-8).
// clang-format off
const std::vector<CheckCase> Cases = {
    {"a sound table gives no warning",
     {{"ch", "チ", 2}, {"ce", "セ", 1}, {"c", "ク", 1}, {"qu", "ク", 2}, {"ll", "ジ", 2}, {"l", "ル", 1},
      {"ñ", "ニ", 1}, {"ü", "ウ", 1}, {"à", "ア", 1}, {"h", "", 1}, {"#", "", -1}, {"カ", "カ", 1}},
     {}},
    {"an earlier prefix hides a longer pattern",
     {{"c", "ク", 1}, {"a", "ア", 1}, {"ch", "チ", 2}, {"cha", "チャ", 3}},
     {{3, "never matches: the pattern 'c' on line 1"}, {4, "never matches: the pattern 'c' on line 1"}}},
    {"a prefix hides only what follows it",
     {{"ch", "チ", 2}, {"c", "ク", 1}},
     {}},
    {"prefixes are whole characters, not bytes",
     // C3 alone is one character; it never stands where ñ (C3 B1) does.
     {{"\xC3", "?", 1}, {"ñ", "ニ", 1}, {"ña", "ニャ", 2}, {"ñ\xC3", "?", 2}},
     {{3, "the pattern 'ñ' on line 2"}, {4, "the pattern 'ñ' on line 2"}}},
    {"an empty pattern hides every later rule",
     {{"a", "ア", 1}, {"", "・", -1}, {"b", "ブ", 1}, {"", "・", -1}},
     {{3, "the empty pattern on line 2 matches everywhere"}, {4, "duplicate pattern '' (first on line 2)"}}},
    {"a duplicate pattern is named as such",
     {{"a", "ア", 1}, {"b", "ブ", 1}, {"a", "ア", 1}, {"b", "ベ", 1}},
     {{3, "duplicate pattern 'a' (first on line 1)"}, {4, "duplicate pattern 'b' (first on line 2)"}}},
    {"an advance beyond the pattern swallows unseen characters",
     {{"qu", "ク", 3}, {"ñ", "ニ", 2}, {"ñ", "ニ", 1}, {"x", "クス", 1}, {"", "", 2}},
     {{1, "advance 3 consumes 1 character more than the pattern 'qu'"},
      {2, "advance 2 consumes 1 character more than the pattern 'ñ'"},
      {3, "duplicate pattern 'ñ'"},
      {5, "advance 2 consumes 2 characters more than the pattern ''"}}},
    {"a negative advance or a look-ahead is intended",
     {{"ge", "ヘ", 1}, {"gue", "ゲ", 2}, {"--", "", -1}},
     {}},
    {"upper-case letters never match",
     {{"Ch", "チ", 2}, {"Ñ", "ニ", 1}, {"Á", "ア", 1}, {"Σ", "シ", 1}, {"CHaC", "チャク", 4}},
     {{1, "upper-case 'C' in the pattern 'Ch'"},
      {2, "upper-case 'Ñ'"},
      {3, "upper-case 'Á'"},
      {4, "upper-case 'Σ'"},
      {5, "upper-case 'CH' in the pattern 'CHaC'"}}},
    {"acute accents never match, other marks do",
     {{"cá", "カ", 2}, {"é", "エ", 1}, {"í", "イ", 1}, {"ó", "オ", 1}, {"ú", "ウ", 1}, {"ü", "ウ", 1}, {"è", "エ", 1}},
     {{1, "accented 'á' in the pattern 'cá'"},
      {2, "accented 'é'"},
      {3, "accented 'í'"},
      {4, "accented 'ó'"},
      {5, "accented 'ú'"}}},
    {"a rule that never matches hides nothing",
     {{"C", "ク", 1}, {"ca", "カ", 2}, {"á", "ア", 1}, {"án", "アン", 2}},
     {{1, "upper-case 'C'"}, {3, "accented 'á'"}, {4, "accented 'á' in the pattern 'án'"}}},
    {"one rule can have several faults",
     {{"a", "ア", 1}, {"aÉ", "アエ", 3}},
     {{2, "never matches: the pattern 'a' on line 1"}, {2, "upper-case 'É'"}, {2, "advance 3 consumes 1 character"}}},
};
// clang-format on

} // namespace

// Advances count characters, not bytes: 'ñ' is two bytes but one character, so advance 2 goes 1
// beyond it, just as 3 goes 1 beyond 'qu'.
TEST(TableCheck, FindsRulesThatCannotWorkAsWritten)
{
    for (const CheckCase& c : Cases) {
        SCOPED_TRACE(c.name);
        const auto warnings = CheckTable(ReadingTable{c.rules});
        // A different count must stop the test here, because the loop below indexes both lists
        // with the same i.
        ASSERT_EQ(warnings.size(), c.warnings.size())
            << testing::PrintToString(warnings.empty() ? "" : warnings[0].text);
        for (std::size_t i = 0; i < warnings.size(); ++i) {
            EXPECT_EQ(warnings[i].line, c.warnings[i].line) << warnings[i].text;
            EXPECT_NE(warnings[i].text.find(c.warnings[i].fragment), std::string::npos)
                << warnings[i].text << "\n  lacks: " << c.warnings[i].fragment;
        }
    }
}

TEST(TableCheck, LineNumbersAreTheLinesOfTheFile)
{
    // The first line carries the mark and is a rule like the others.
    const auto loaded = ParseTable(test::Bom + "c\tク\t1\r\nch\tチ\t2\r\nA\tア\t1\r\n");
    ASSERT_TRUE(loaded);
    const auto warnings = CheckTable(*loaded);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0].line, 2u);
    EXPECT_EQ(warnings[1].line, 3u);
}
