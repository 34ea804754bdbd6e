#include "reading/StripAccents.h"
#include "reading/Transcriber.h"

#include <gtest/gtest.h>

using namespace tasquelo;

TEST(StripAccents, FoldsOnlyTheFiveAcuteVowels)
{
    EXPECT_EQ(StripAccents("\xC3\xA1\xC3\xA9\xC3\xAD\xC3\xB3\xC3\xBA"), "aeiou");
    // ü ñ à â and capitals stay.
    const std::string kept = "\xC3\xBC\xC3\xB1\xC3\xA0\xC3\xA2\xC3\x81";
    EXPECT_EQ(StripAccents(kept), kept);
    EXPECT_EQ(StripAccents("\xC3"), "\xC3");
}

TEST(Transcriber, FirstMatchingRuleInTableOrderWins)
{
    const ReadingTable table{{{"o", "オ", 1}, {"la", "ラ", 2}}};
    EXPECT_EQ(TranscribeLine("Hola", table), "hオラ");
    // The first rule wins even when a later one is longer.
    const ReadingTable shortFirst{{{"c", "ク", 1}, {"ca", "カ", 2}, {"a", "ア", 1}}};
    EXPECT_EQ(TranscribeLine("ca", shortFirst), "クア");
}

TEST(Transcriber, CasesFromTheRuleSemantics)
{
    struct Case {
        const char* name;
        ReadingTable table;
        std::string line;
        std::string reading;
        // clang-format off
    } cases[] = {
        {"look-ahead consumes less than it saw", {{{"nc", "ン", 1}, {"ca", "カ", 2}}}, "nca", "ンカ"},
        {"oversized advance swallows unseen characters", {{{"a", "A", 5}}}, "abcdefg", "Afg"},
        {"advance beyond the end consumes the rest", {{{"a", "A", 99}}}, "abc", "A"},
        {"negative advance ends the reading", {{{"b", "B", -1}}}, "abcd", "aB"},
        {"empty pattern matches everywhere and hides later rules", {{{"", "_", 1}, {"a", "A", 1}}}, "ab", "__"},
        {"pattern longer than the rest never matches", {{{"abc", "X", 3}}}, "ab", "ab"},
        {"unmatched characters pass lower-cased and folded", {}, "\xC3\x81RBOL \xC3\x91" "and\xC3\xBA", "arbol \xC3\xB1" "andu"},
        {"capital accented vowels fold", {{{"a", "ア", 1}}}, "\xC3\x81" "\xC3\xA1" "a", "アアア"},
        {"İ lower-cases to i", {{{"i", "イ", 1}}}, "\xC4\xB0", "イ"},
        {"Σ lower-cases to σ, never final sigma", {{{"\xCF\x83", "s", 1}}}, "\xCE\xA3\xCE\xA3", "ss"},
        {"truncated pattern does not match a whole character", {{{"a\xC3", "X", 2}}}, "a\xC3\xA9", "ae"},
        {"truncated pattern matches a truncated line", {{{"a\xC3", "X", 2}}}, "a\xC3" "b", "Xb"},
        {"invalid bytes pass through", {{{"a", "ア", 1}}}, "\xFF" "a\x80", "\xFF" "ア\x80"},
        {"advance counts characters, not bytes", {{{"n", "N", 2}}}, "n\xC3\xB1" "a", "Na"},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(TranscribeLine(c.line, c.table), c.reading) << c.name;
}
