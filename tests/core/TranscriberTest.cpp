#include "reading/StripAccents.h"
#include "reading/Transcriber.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace tasquelo;

namespace {

// An error of the caller's own, which the transcriber only hands back: which
// piece was refused.
struct Refusal {
    int piece = 0;
};
using Written = Result<void, Refusal>;

// A line read once with a table of its own, which must build.
std::string TranscribeLine(std::string_view line, const ReadingTable& table)
{
    const Result<Transcriber, TableError> transcriber = Transcriber::Build(table);
    EXPECT_TRUE(transcriber) << "the table does not build";
    return transcriber ? transcriber->TranscribeLine(line) : std::string();
}

} // namespace

TEST(StripAccents, FoldsOnlyTheFiveAcuteVowels)
{
    EXPECT_EQ(StripAccents("\xC3\xA1\xC3\xA9\xC3\xAD\xC3\xB3\xC3\xBA"), "aeiou");
    // ü ñ à â and capitals stay.
    const std::string kept = "\xC3\xBC\xC3\xB1\xC3\xA0\xC3\xA2\xC3\x81";
    EXPECT_EQ(StripAccents(kept), kept);
    EXPECT_EQ(StripAccents("\xC3"), "\xC3");
    // A lone lead byte is a character of its own and the vowel after it folds.
    EXPECT_EQ(StripAccents("\xC3\xC3\xA1"), std::string("\xC3") + "a");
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

TEST(Transcriber, DecomposedAccentsReadAsTheComposedLetters)
{
    // Text pasted from PDFs keeps an accent as a combining mark after its
    // letter; it must read as the precomposed letter does. The table tells ü
    // from u and ñ from n, so a mark that is lost or leaks shows.
    const ReadingTable table{{{"cio", "シオ", 3},
                              {"ca", "カ", 2},
                              {"gui", "ギ", 3},
                              {"g\xC3\xBCi", "グイ", 3},
                              {"pi", "ピ", 2},
                              {"ni", "ニ", 2},
                              {"no", "ノ", 2},
                              {"\xC3\xB1o", "ニョ", 2},
                              {"n", "ン", 1},
                              {"o", "オ", 1}}};
    struct Case {
        std::string decomposed;
        std::string composed;
        std::string reading;
        // clang-format off
    } cases[] = {
        {"cancio\xCC\x81n", "canci\xC3\xB3n", "カンシオン"},
        {"CANCIO\xCC\x81N", "CANCI\xC3\x93N", "カンシオン"},
        {"pingu\xCC\x88ino", "ping\xC3\xBCino", "ピングイノ"},
        {"PINGU\xCC\x88INO", "PING\xC3\x9CINO", "ピングイノ"},
        {"nin\xCC\x83o", "ni\xC3\xB1o", "ニニョ"},
        {"NIN\xCC\x83O", "NI\xC3\x91O", "ニニョ"},
        // A grave accent composes too, and stays as à does; U+0341 is an acute.
        {"a\xCC\x80 A\xCC\x80", "\xC3\xA0 \xC3\x80", "\xC3\xA0 \xC3\xA0"},
        {"o\xCD\x81", "\xC3\xB3", "オ"},
        // Two marks make one letter when both compose: ǘ.
        {"u\xCC\x88\xCC\x81", "\xC7\x98", "\xC7\x98"},
    };
    // clang-format on
    for (const auto& c : cases) {
        EXPECT_EQ(TranscribeLine(c.decomposed, table), c.reading) << c.decomposed;
        EXPECT_EQ(TranscribeLine(c.composed, table), c.reading) << c.composed;
    }

    // A mark that composes with nothing stays in the reading as written: one
    // Spanish does not use (a low line), an acute on a consonant, a second
    // acute, a mark with no letter before it.
    for (const std::string line : {"a\xCC\xB2", "x\xCC\x81", "\xCC\x81x", "\xFF\xCC\x83"})
        EXPECT_EQ(TranscribeLine(line, {}), line);
    EXPECT_EQ(TranscribeLine("\xC3\xB3\xCC\x81 o\xCC\x81\xCC\x81", table), "オ\xCC\x81 オ\xCC\x81");
}

TEST(Transcriber, ALongLinesReadingGoesOutInPiecesAsItIsMade)
{
    // Three bytes of reading for each byte of the line: 9 MB for 3 MB.
    const Transcriber transcriber = *Transcriber::Build(
        ReadingTable{{{"a", "\xE3\x82\xA2", 1}, {"ma", "\xE3\x83\x9E", 2}}});
    std::string line;
    while (line.size() < 3'000'000)
        line += "mama a ";
    std::vector<std::size_t> sizes;
    std::string joined;
    EXPECT_TRUE(transcriber.WriteReading(line, [&](std::string_view piece) {
        sizes.push_back(piece.size());
        joined += piece;
        return Written();
    }));
    EXPECT_EQ(joined, transcriber.TranscribeLine(line));
    EXPECT_GT(sizes.size(), 2u);
    EXPECT_LE(*std::max_element(sizes.begin(), sizes.end()), std::size_t{2} << 20);

    // A refused piece is the last one asked for, and its refusal is returned.
    int calls = 0;
    const Written refused = transcriber.WriteReading(line, [&](std::string_view) -> Written {
        if (++calls < 2)
            return {};
        return Refusal{calls};
    });
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.Error().piece, 2);
    EXPECT_EQ(calls, 2);
    // A short line's reading, and an empty one, as before: one piece, none.
    calls = 0;
    EXPECT_TRUE(transcriber.WriteReading("ma", [&](std::string_view piece) -> Written {
        ++calls;
        if (piece == "\xE3\x83\x9E")
            return {};
        return Refusal{calls};
    }));
    EXPECT_TRUE(transcriber.WriteReading("", [&](std::string_view) -> Written { return Refusal{++calls}; }));
    EXPECT_EQ(calls, 1);
}
