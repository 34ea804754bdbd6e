// Each word's share of its line's reading, against the literal transcriber's
// steps: what the rules wrote while reading that word, and nothing lost.

#include "sheet/WordReadings.h"
#include "table/TableLoader.h"
#include "tests/oracle/LiteralTranscriber.h"
#include "text/Utf8Char.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

using namespace tasquelo;

namespace {

// A segment with its text and reading held as strings of its own. The defaulted comparison lets a
// whole expected list be checked at once, and the stream operator makes a failed check print words
// and gaps in readable form.
struct Segment {
    bool isWord;
    std::string text;
    std::string reading;
    friend bool operator==(const Segment&, const Segment&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Segment& s)
    {
        return out << (s.isWord ? "word \"" : "gap \"") << s.text << "\" -> \"" << s.reading << "\"";
    }
};

// Cuts each segment's text out of the line by its byte span, whose end is exclusive, and asks the
// LineWords for its reading. Both are copied into strings because the LineWords is local and gone
// once this returns.
std::vector<Segment> Segments(std::string_view line, const Transcriber& transcriber)
{
    const LineWords words = ReadWords(line, transcriber);
    std::vector<Segment> segments;
    for (const LineSegment& segment : words.segments) {
        segments.push_back({segment.isWord,
                            std::string(line.substr(segment.text.begin, segment.text.end - segment.text.begin)),
                            std::string(words.ReadingOf(segment))});
    }
    return segments;
}

} // namespace

// Expected lists include the gaps, so a reading credited to the wrong side of a word boundary
// shows. In "los dos" the rules write L and O, then "s d" matches at the s and takes the space and
// the d with it: SD goes to "los", the gap gets nothing, and "dos" keeps only OS. In "la xa" the
// rule starts on the space, outside both words, so its reading goes to "xa", the first word it
// touches.
TEST(WordReadings, ARuleGoesToTheWordOfItsFirstLetter)
{
    const struct {
        const char* name;
        ReadingTable table;
        std::string line;
        std::vector<Segment> segments;
    } cases[] = {
        {"a rule that starts on the space before a word",
         {{{" xa", " サ", 3}, {"la", "ラ", 2}}},
         "la xa",
         {{true, "la", "ラ"}, {false, " ", ""}, {true, "xa", " サ"}}},
        {"a rule that reads the end of one word and the start of the next",
         {{{"s d", "SD", 3}, {"l", "L", 1}, {"o", "O", 1}, {"s", "S", 1}}},
         "los dos",
         {{true, "los", "LOSD"}, {false, " ", ""}, {true, "dos", "OS"}}},
        {"a rule that reads the rest of the line",
         {{{"a", "A", -1}}},
         "ba, ca.",
         {{true, "ba", "bA"}, {false, ", ", ""}, {true, "ca", ""}, {false, ".", ""}}},
        {"punctuation a rule reads stays between the words",
         {{{",", "、", 1}, {"a", "ア", 1}}},
         "a, a",
         {{true, "a", "ア"}, {false, ", ", "、 "}, {true, "a", "ア"}}},
        {"capitals and accents fold but the words keep their bytes",
         {{{"a", "ア", 1}, {"r", "ル", 1}, {"o", "オ", 1}, {"\xC3\xB1", "ニ", 1}, {"u", "ウ", 1}}},
         "\xC3\x81RBOL \xC3\x91"
         "and\xC3\xBA!",
         {{true, "\xC3\x81RBOL", "アルbオl"},
          {false, " ", " "},
          {true,
           "\xC3\x91"
           "and\xC3\xBA",
           "ニアndウ"},
          {false, "!", "!"}}},
        {"a letter and the accent typed after it read as one, the word keeps both",
         {{{"cio", "シオ", 3}, {"ca", "カ", 2}, {"n", "ン", 1}, {"\xC3\xB1", "ニ", 1}, {"o", "オ", 1}}},
         "cancio\xCC\x81n, n\xCC\x83o\xCC\x81",
         {{true, "cancio\xCC\x81n", "カンシオン"}, {false, ", ", ", "}, {true, "n\xCC\x83o\xCC\x81", "ニオ"}}},
        {"apostrophes and hyphens inside a word read with it",
         {{{"'", "", 1}, {"-", "=", 1}}},
         "d'a b-c -",
         {{true, "d'a", "da"}, {false, " ", " "}, {true, "b-c", "b=c"}, {false, " -", " ="}}},
    };
    // Build's result is dereferenced unchecked, so each table above has to be one that builds.
    for (const auto& c : cases)
        EXPECT_EQ(Segments(c.line, *Transcriber::Build(c.table)), c.segments) << c.name;
}

// Three things are held against each random line: the segments' texts rebuild it and their words
// are those of FindWords, the readings joined are the literal transcriber's output, and each word
// has the share worked out from the literal steps.
TEST(WordReadings, SharesAddUpToTheLineOnRandomTablesAndLines)
{
    // Lines of letters (capitals, accents, ñ ü, decomposed ñ), spaces,
    // punctuation, digits, apostrophes and hyphens, and stray bytes; patterns
    // reach across spaces and punctuation, so that rules span words.
    const std::vector<std::string> pieces = {
        "a",        "e",         "o", "s", "l", "n", "x", "A", "S", "\xC3\x81",     "\xC3\xB3", "\xC3\xB1", "\xC3\xBC",
        "\xC3\x91", "n\xCC\x83", " ", " ", ",", ".", "1", "'", "-", "\xE2\x80\x99", "\xFF",     "\xC3",
    };
    // Rules are tried on the lower-cased line without its acute accents, so the letters here are
    // lower-case and unaccented, apart from ñ and ü, which that folding keeps.
    const std::vector<std::string> patternPieces = {"a",        "e", "o", "s", "l", "n", "x",       "\xC3\xB1",
                                                    "\xC3\xBC", " ", ",", "1", "'", "-", "\xCC\x83"};
    // The fixed seed makes a failure repeat with the same standard library; another library's
    // uniform_int_distribution may draw other numbers.
    std::mt19937 random(11032026);
    // Draws from 0 to bound - 1. The bound must be at least 1, since 0 - 1 wraps round to the
    // largest size_t.
    const auto below = [&](std::size_t bound) {
        return static_cast<std::size_t>(std::uniform_int_distribution<std::size_t>(0, bound - 1)(random));
    };

    for (int round = 0; round < 200; ++round) {
        ReadingTable table;
        // From 0 to 29 rules; with none, the line's characters pass through unmatched.
        const std::size_t ruleCount = below(30);
        for (std::size_t r = 0; r < ruleCount; ++r) {
            Ttable rule;
            // One to three pieces, so no pattern is empty: an empty one would match everywhere and
            // hide the rules after it.
            const std::size_t length = 1 + below(3);
            for (std::size_t i = 0; i < length; ++i)
                rule.Pattern += patternPieces[below(patternPieces.size())];
            // The reading carries the rule's index, so a mismatch tells which rule wrote where.
            // About one in eight is empty: such a rule consumes text and writes nothing.
            rule.Reading = below(8) == 0 ? "" : "<" + std::to_string(r) + ">";
            // Of twelve kinds, 0 ends the reading with -1, 1 advances by 4 to 7, more than the
            // three pieces a pattern can have, and the other ten advance by 1 to 3, which may be
            // less than the pattern matched.
            const std::size_t kind = below(12);
            rule.Advance = kind == 0 ? std::int16_t{-1}
                                     : static_cast<std::int16_t>(kind == 1 ? 4 + below(4) : 1 + below(3));
            table.rules.push_back(std::move(rule));
        }
        const Transcriber transcriber = *Transcriber::Build(table);
        for (int l = 0; l < 20; ++l) {
            std::string line;
            const std::size_t length = below(25);
            for (std::size_t i = 0; i < length; ++i)
                line += pieces[below(pieces.size())];

            const LineWords words = ReadWords(line, transcriber);
            // The segments are the words and what lies between them, end to end.
            std::vector<TextSpan> found;
            std::string texts;
            std::string readings;
            for (const LineSegment& segment : words.segments) {
                if (segment.isWord)
                    found.push_back(segment.text);
                texts += line.substr(segment.text.begin, segment.text.end - segment.text.begin);
                readings += words.ReadingOf(segment);
            }
            // No byte of the line is lost or doubled, including those for which the reading is
            // empty.
            ASSERT_EQ(texts, line);
            std::vector<TextSpan> wordsOfLine;
            FindWords(line, wordsOfLine);
            ASSERT_EQ(found, wordsOfLine) << line;
            // The shares, in order, are the whole reading.
            const std::vector<oracle::LiteralStep> steps = oracle::AlignLineLiterally(line, table);
            std::string literal;
            for (const oracle::LiteralStep& step : steps)
                literal += step.reading;
            ASSERT_EQ(readings, literal) << line;
            // And each word's share is what the steps whose first word is
            // that one wrote.
            std::vector<std::string> expected(found.size());
            for (const oracle::LiteralStep& step : steps) {
                for (std::size_t w = 0; w < found.size(); ++w) {
                    // Spans are half-open, so this is true when word and step share at least one
                    // byte. In "los dos" the words are 0-3 and 4-7: a step over "s d", 2-5, meets
                    // both, and the break leaves it to the first. A step over the space alone,
                    // 3-4, meets neither and counts for no word.
                    if (found[w].end > step.lineBegin && found[w].begin < step.lineEnd) {
                        expected[w] += step.reading;
                        break;
                    }
                }
            }
            // Counts words only, skipping gaps. It stays within expected because found was filled
            // from these same segments in the same order.
            std::size_t w = 0;
            for (const LineSegment& segment : words.segments) {
                if (segment.isWord) {
                    ASSERT_EQ(words.ReadingOf(segment), expected[w++])
                        << "line \"" << line << "\", word at " << segment.text.begin;
                }
            }
        }
    }
}

TEST(WordReadings, ShippedTableWordsGiveBackTheReadingLine)
{
    const auto loaded = LoadTableFile(std::string(TASQUELO_SOURCE_DIR) + "/table.txt");
    ASSERT_TRUE(loaded);
    const Transcriber transcriber = *Transcriber::Build(*loaded);
    std::ifstream words(std::string(TASQUELO_SOURCE_DIR) + "/tests/shipped-tables/castellano.tsv");
    std::vector<std::string> vocabulary;
    // The word is what precedes the first tab; a row without one is taken whole, since substr
    // accepts npos as a length.
    for (std::string row; std::getline(words, row);)
        vocabulary.push_back(row.substr(0, row.find('\t')));
    // Also catches a file that did not open, which yields no rows. The draws below take a
    // remainder by this size, so it must not be zero.
    ASSERT_FALSE(vocabulary.empty());

    // Sentences of real words (some capitalised) with spaces and punctuation;
    // the table's rules that start on a space (" xa", " ps") read across.
    std::mt19937 random(20261103);
    const std::vector<std::string> between = {" ", " ", "  ", ", ", ". ", " ¿", "? ", " —", " (", ") "};
    // The letters of a text, nothing else: katakana (ー included) are letters;
    // spaces, punctuation and digits are not.
    const auto lettersOf = [](std::string_view text) {
        std::string letters;
        for (const Utf8Char c : Utf8Chars(text)) {
            if (IsLetter(c.scalar))
                letters += text.substr(c.pos, c.length);
        }
        return letters;
    };
    for (int round = 0; round < 300; ++round) {
        std::string line;
        const int count = 1 + static_cast<int>(random() % 8);
        for (int i = 0; i < count; ++i) {
            std::string word = vocabulary[random() % vocabulary.size()];
            // About one word in four is tried, and only an ASCII first letter changes; the lead
            // byte of an accented letter is outside a-z and stays intact.
            if (random() % 4 == 0 && word[0] >= 'a' && word[0] <= 'z')
                word[0] = static_cast<char>(word[0] - 'a' + 'A');
            if (i > 0)
                line += between[random() % between.size()];
            line += word;
        }
        // The longer ending puts "ps" after a space in about half the lines, whatever words were
        // drawn.
        line += random() % 2 == 0 ? "." : " xilófono psicología";
        const LineWords result = ReadWords(line, transcriber);
        ASSERT_EQ(result.reading, transcriber.TranscribeLine(line));
        // Spaces and punctuation aside, the words' readings in order are the
        // reading line: no letter of it went to the text between words.
        std::string joined;
        for (const LineSegment& segment : result.segments) {
            if (segment.isWord)
                joined += result.ReadingOf(segment);
        }
        EXPECT_EQ(lettersOf(joined), lettersOf(result.reading)) << line;
        // Two empty strings would pass the comparison above, so the words must have some letters
        // in their readings.
        EXPECT_NE(lettersOf(joined), "") << line;
    }
}
