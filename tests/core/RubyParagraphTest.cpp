/*
 * Checks how a line is cut into the pieces drawn for it: words with their kana, spaces that may or
 * may not break, and plain text. Drawn writes the pieces as one string for comparison, with Marked
 * setting the stars in both word and kana. The other tests check that the pieces join without gaps
 * and that their stress agrees with what LineStress finds in the same line.
 */
#include "sheet/LineStress.h"
#include "sheet/RubyParagraph.h"

#include <gtest/gtest.h>

#include <string>

using namespace tasquelo;

namespace {

// clang-format off
const ReadingTable Table{{
    {"ca", "カ", 2}, {"sa", "サ", 2}, {"la", "ラ", 2}, {"do", "ド", 2}, {"ce", "セ", 2}, {"ho", "ホ", 2},
    {"a", "ア", 1},  {"o", "オ", 1},  {"e", "エ", 1},  {"l", "ル", 1},  {"s", "ス", 1},  {"\xE2\x80\x94", "\xE2\x80\x94", 3},
}};
// clang-format on

std::string Marked(std::string_view text, const std::vector<TextSpan>& spans)
{
    // Offsets in `spans` count from the start of `text`, ascending and apart. An empty span shows
    // as two stars side by side, so it does not go unseen.
    std::string out;
    std::size_t at = 0;
    for (const TextSpan& span : spans) {
        out += std::string(text.substr(at, span.begin - at)) + "*";
        out += std::string(text.substr(span.begin, span.end - span.begin)) + "*";
        at = span.end;
    }
    return out + std::string(text.substr(at));
}

// The pieces of a line written out: a ruby as word(kana) with the stressed
// parts between stars, a space as _ where the line may break and ~ where it
// may not, plain text as it is; pieces apart by |.
std::string Drawn(std::string_view line)
{
    std::string out;
    for (const RubyPiece& piece : RubyParagraph(line, *Transcriber::Build(Table))) {
        if (!out.empty())
            out += "|";
        const std::string_view text = line.substr(piece.text.begin, piece.text.end - piece.text.begin);
        switch (piece.kind) {
        case RubyPiece::Kind::Ruby: {
            // The stressed spans of a piece count from the start of the line, but Marked gets only
            // the word, so piece.text.begin is taken off. In " casa " the word starts at 1, and
            // its syllable 1..3 becomes 0..2. The kana spans already count from the start of
            // piece.ruby.
            std::vector<TextSpan> inWord;
            for (const TextSpan& s : piece.stressed)
                inWord.push_back({s.begin - piece.text.begin, s.end - piece.text.begin});
            out += Marked(text, inWord) + "(" + Marked(piece.ruby, piece.rubyStressed) + ")";
            break;
        }
        // One sign per byte keeps the number of spaces visible: two that may not break give ~~.
        case RubyPiece::Kind::Space: out += std::string(text.size(), piece.breakable ? '_' : '~'); break;
        case RubyPiece::Kind::Plain: out += text; break;
        }
    }
    return out;
}

} // namespace

TEST(RubyParagraph, WordsWithTheirKanaAndStress)
{
    const struct {
        const char* name;
        const char* line;
        const char* drawn;
    } cases[] = {
        {"an empty line has no pieces", "", ""},
        {"a word of two syllables", "casa", "*ca*sa(*カ*サ)"},
        {"one syllable: no stress", "la sal", "la(ラ)|_|sal(サル)"},
        {"punctuation stays plain beside its word", "¡casa, la!", "¡|*ca*sa(*カ*サ)|,|_|la(ラ)|!"},
        {"spaces before what closes do not break", "la  %", "la(ラ)|~~|%"},
        {"a number reads as the words said for it", "la 12", "la(ラ)|_|12(ドセ)"},
        {"the spaces at the ends", " casa ", "_|*ca*sa(*カ*サ)|_"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Drawn(c.line), c.drawn) << c.name;
}

TEST(RubyParagraph, PiecesCoverTheLineEndToEnd)
{
    const std::string line = "¿Ocaso? la casa—\xC3\xB3sea, 12 %.";
    const std::vector<RubyPiece> pieces = RubyParagraph(line, *Transcriber::Build(Table));
    std::size_t at = 0;
    for (const RubyPiece& piece : pieces) {
        EXPECT_EQ(piece.text.begin, at);
        // An empty piece would pass the check for gaps, so it is refused here.
        EXPECT_LT(piece.text.begin, piece.text.end);
        at = piece.text.end;
    }
    EXPECT_EQ(at, line.size());
}

// The view marks the stress the study sheet marks: the same syllables, the
// same kana.
TEST(RubyParagraph, StressIsTheSheets)
{
    for (const std::string line : {"casa ocaso", "la casa-sala", "hola sola s\xC3\xA1las"}) {
        const Transcriber transcriber = *Transcriber::Build(Table);
        const LineWords words = ReadWords(line, transcriber);
        std::vector<Stress> expected = LineStress(line, words);
        std::vector<TextSpan> syllables;
        std::vector<std::string> kana;
        for (const RubyPiece& piece : RubyParagraph(line, transcriber)) {
            syllables.insert(syllables.end(), piece.stressed.begin(), piece.stressed.end());
            for (const TextSpan& s : piece.rubyStressed)
                kana.push_back(piece.ruby.substr(s.begin, s.end - s.begin));
        }
        std::vector<TextSpan> expectedSyllables;
        std::vector<std::string> expectedKana;
        for (const Stress& s : expected) {
            expectedSyllables.push_back(s.syllable);
            // A stress can have no kana of its own when a step of the word before took it. Its
            // syllable is still expected, its kana is not.
            if (s.kana.begin < s.kana.end)
                expectedKana.push_back(words.reading.substr(s.kana.begin, s.kana.end - s.kana.begin));
        }
        EXPECT_EQ(syllables, expectedSyllables) << line;
        EXPECT_EQ(kana, expectedKana) << line;
    }
}
