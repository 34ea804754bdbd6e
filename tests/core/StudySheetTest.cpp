/*
 * Checks the HTML study sheet made from a text: a paragraph for each line that is kept, with words
 * in ruby and the stressed syllable marked in both word and kana. Sheet builds the page with a
 * small fixed table, and Body cuts it down to its paragraphs so that exact markup can be compared.
 * Further tests write the page in pieces to a callback that may refuse one, and bring tables of
 * their own for spoken numbers and for a word met again.
 */
#include "sheet/StudySheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tasquelo;

namespace {
// clang-format off

const ReadingTable Table{{
    {" xa", " サ", 3}, {"ho", "ホ", 2}, {"la", "ラ", 2}, {"se", "セ", 2}, {"\xC3\xB1o", "ニョ", 2}, {"ri", "リ", 2},
    {"mi", "ミ", 2},   {"fra", "フラ", 3}, {"nco", "ンコ", 3}, {"ma", "マ", 2}, {"n", "ン", 1}, {"r", "ル", 1},
    {"e", "エ", 1},    {"l", "ル", 1},  {"a", "ア", 1},   {"o", "オ", 1}, {"x", "<&>", 1},
    // clang-format on
}};

// What the page shows: the paragraphs inside its Spanish part.
std::string Body(const std::string& page)
{
    const std::string start = "<main lang=\"es\">\n";
    const std::size_t begin = page.find(start);
    const std::size_t end = page.find("</main>");
    // Kept apart from "", which is the right body of an empty text.
    if (begin == std::string::npos || end == std::string::npos)
        return "(no body)";
    return page.substr(begin + start.size(), end - begin - start.size());
}

std::string Sheet(std::string_view text, std::string_view title = "t.txt")
{
    return StudySheet(text, *Transcriber::Build(Table), title);
}

} // namespace

TEST(StudySheet, ASelfContainedPageForScreenAndA4)
{
    const std::string page = Sheet("hola", "a <b> & 'c'.txt");
    EXPECT_TRUE(page.starts_with("<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n")) << page;
    EXPECT_NE(page.find("<title>a &lt;b&gt; &amp; &#39;c&#39;.txt</title>"), std::string::npos);
    EXPECT_NE(page.find("@page { size: A4;"), std::string::npos);
    EXPECT_NE(page.find(".stress { font-weight: bold; text-decoration: underline;"), std::string::npos);
    EXPECT_TRUE(page.ends_with("</main>\n</body>\n</html>\n"));
    // Nothing is fetched from anywhere and nothing runs.
    for (const char* outside : {"<script", "<link", "src=", "url(", "@import", "http"})
        EXPECT_EQ(page.find(outside), std::string::npos) << outside;
}

TEST(StudySheet, WordsInRubyWithTheirStressEverythingEscaped)
{
    // The table decides the kana expected. It has no rule for c or d, so those letters stand
    // unchanged: 12 is said as "doce" and reads dオcエ. In señor the steps are se, ño and r, and the
    // stressed syllable ñor covers the last two, hence ニョル. The spaces before % and ; lie inside
    // the group and have no break mark after them, so no line can start with the sign.
    const struct {
        const char* name;
        std::string text;
        std::string body;
    } cases[] = {
        // Each group of words and punctuation between two spaces is one
        // class w; a line breaks only at the <wbr> after a space.
        {"words, stress and the text between them", "\xC2\xA1Hola, se\xC3\xB1or!",
         "<p><span class=\"w\">\xC2\xA1<ruby><span class=\"stress\">Ho</span>la"
         "<rt lang=\"ja\"><span class=\"stress\">ホ</span>ラ</rt></ruby>,</span> <wbr>"
         "<span class=\"w\"><ruby>se<span class=\"stress\">\xC3\xB1or</span>"
         "<rt lang=\"ja\">セ<span class=\"stress\">ニョル</span></rt></ruby>!</span></p>\n"},
        {"an accent typed after its letter: the word as written, the stress and reading as composed", "camio\xCC\x81n",
         "<p><span class=\"w\"><ruby>ca<span class=\"stress\">mio\xCC\x81n</span>"
         "<rt lang=\"ja\">cア<span class=\"stress\">ミオン</span></rt></ruby></span></p>\n"},
        {"a monosyllable has no mark; spaces are kept as typed", "el  mar",
         "<p><span class=\"w\"><ruby>el<rt lang=\"ja\">エル</rt></ruby></span>  <wbr>"
         "<span class=\"w\"><ruby>mar<rt lang=\"ja\">マル</rt></ruby></span></p>\n"},
        {"what closes a word or a number stays with it across a space", "la 12 %, ma ;",
         "<p><span class=\"w\"><ruby>la<rt lang=\"ja\">ラ</rt></ruby></span> <wbr>"
         "<span class=\"w\"><ruby>12<rt lang=\"ja\">dオcエ</rt></ruby> %,</span> <wbr>"
         "<span class=\"w\"><ruby>ma<rt lang=\"ja\">マ</rt></ruby> ;</span></p>\n"},
        {"the spacing a rule writes stays outside the ruby", "la xa",
         "<p><span class=\"w\"><ruby>la<rt lang=\"ja\">ラ</rt></ruby></span> <wbr>"
         "<span class=\"w\"><ruby>xa<rt lang=\"ja\">サ</rt></ruby></span></p>\n"},
        // "fran" reads in two steps, fra and nco: both are its kana.
        {"each part of a hyphenated word has its stress", "franco-alem\xC3\xA1n",
         "<p><span class=\"w\"><ruby><span class=\"stress\">fran</span>co-ale<span class=\"stress\">m\xC3\xA1n</span>"
         "<rt lang=\"ja\"><span class=\"stress\">フランコ</span>-アルエ"
         "<span class=\"stress\">マン</span></rt></ruby></span></p>\n"},
        {"markup in the text and in readings is escaped", "< & > 'mi' x",
         "<p><span class=\"w\">&lt;</span> <wbr><span class=\"w\">&amp;</span> <wbr><span class=\"w\">&gt;</span> <wbr>"
         "<span class=\"w\">&#39;<ruby>mi<rt lang=\"ja\">ミ</rt></ruby>&#39;</span> <wbr>"
         "<span class=\"w\"><ruby>x<rt lang=\"ja\">&lt;&amp;&gt;</rt></ruby></span></p>\n"},
        // A Japanese font draws ’ full width: the reading shows it in a
        // Latin one.
        {"punctuation a Japanese font draws full width", "l\xE2\x80\x99ola",
         "<p><span class=\"w\"><ruby>l\xE2\x80\x99<span class=\"stress\">o</span>la<rt lang=\"ja\">ル"
         "<span class=\"latin\">\xE2\x80\x99</span><span class=\"stress\">オ</span>ラ</rt></ruby></span></p>\n"},
        {"what a page cannot hold shows as U+FFFD",
         "a\x80\x01"
         "a\t;",
         "<p><span class=\"w\"><ruby>a<rt lang=\"ja\">ア</rt></ruby>\xEF\xBF\xBD\xEF\xBF\xBD"
         "<ruby>a<rt lang=\"ja\">ア</rt></ruby>\t;</span></p>\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Body(Sheet(c.text)), c.body) << c.name;
}

TEST(StudySheet, OneParagraphPerLine)
{
    // A line is left out when it is the reading of the line above. In the case with mar, the first
    // マル goes but the second stays, because the line above it is itself a reading line; six lines
    // give four paragraphs. An empty line gives an empty paragraph, while a break at the very end
    // opens no further line.
    const struct {
        const char* name;
        std::string text;
        std::string body;
    } cases[] = {
        {"empty text", "", ""},
        {"empty lines keep their place", "a\r\n\r\nla",
         "<p><span class=\"w\"><ruby>a<rt lang=\"ja\">ア</rt></ruby></span></p>\n<p></p>\n"
         "<p><span class=\"w\"><ruby>la<rt lang=\"ja\">ラ</rt></ruby></span></p>\n"},
        {"a break after the last line adds no line", "a\r\n",
         "<p><span class=\"w\"><ruby>a<rt lang=\"ja\">ア</rt></ruby></span></p>\n"},
        {"one break is one empty line", "\r\n", "<p></p>\n"},
        {"lone CR and LF end lines too", "a\rb\n\nc",
         "<p><span class=\"w\"><ruby>a<rt lang=\"ja\">ア</rt></ruby></span></p>\n"
         "<p><span class=\"w\"><ruby>b<rt lang=\"ja\">b</rt></ruby></span></p>\n<p></p>\n"
         "<p><span class=\"w\"><ruby>c<rt lang=\"ja\">c</rt></ruby></span></p>\n"},
        // A document read before holds each line's reading under it: the
        // ruby shows it already.
        {"reading lines are left out", "hola\r\nホラ\r\n\r\nmar\r\nマル\r\nマル",
         "<p><span class=\"w\"><ruby><span class=\"stress\">ho</span>la"
         "<rt lang=\"ja\"><span class=\"stress\">ホ</span>ラ</rt></ruby></span></p>\n<p></p>\n"
         "<p><span class=\"w\"><ruby>mar<rt lang=\"ja\">マル</rt></ruby></span></p>\n"
         "<p><span class=\"w\"><ruby>マル<rt lang=\"ja\">マル</rt></ruby></span></p>\n"},
        {"a line that reads as itself is not a reading line", ";\r\n;",
         "<p><span class=\"w\">;</span></p>\n<p><span class=\"w\">;</span></p>\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Body(Sheet(c.text)), c.body) << c.name;
}

TEST(StudySheet, WrittenInPiecesUntilOneIsRefused)
{
    const Transcriber transcriber = *Transcriber::Build(Table);
    std::string text;
    // Each line is 13 bytes, so the text alone is 2600 bytes and the page longer still, enough for
    // several pieces at a size of 1000.
    for (int i = 0; i < 200; ++i)
        text += "hola se\xC3\xB1or\r\n";
    std::vector<std::string> pieces;
    EXPECT_TRUE(WriteStudySheet(
        text, transcriber, "t",
        [&](std::string_view piece) {
            pieces.emplace_back(piece);
            return IoResult<>();
        },
        1000));
    std::string joined;
    for (const std::string& piece : pieces) {
        // A piece may run past the 1000 asked for but must stay under twice that. A page handed
        // over whole would fail here.
        EXPECT_LT(piece.size(), 2000u);
        joined += piece;
    }
    // Joined in order, the pieces give the page that StudySheet returns at once, so nothing is
    // lost, repeated or swapped between them.
    EXPECT_EQ(joined, StudySheet(text, transcriber, "t"));
    // The run below refuses the second piece, so there must be one, and more after it that must
    // not come.
    ASSERT_GT(pieces.size(), 2u);

    // The first failure comes back as it was given, and ends the writing.
    int calls = 0;
    const IoResult<> written = WriteStudySheet(
        text, transcriber, "t",
        [&](std::string_view) -> IoResult<> {
            if (++calls < 2)
                return {};
            // The path carries the number of the call, so the error that comes back tells which
            // refusal it was: "out 3" would mean that a later failure replaced the first.
            return IoError::FromErrno(IoAction::Write, "out " + std::to_string(calls), 28);
        },
        1000);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.Error().path, "out 2");
    // No call follows the refused one, not even for the end of the page.
    EXPECT_EQ(calls, 2);
}

// The words said for a number or abbreviation are read through the table: 1.500 becomes "mil
// quinientos", whose steps mi, l, qui, nie, n, to and s give ミル キニエントス. The page still shows the
// characters as typed, in one ruby even when they hold a space, as EE. UU. does.
TEST(StudySheet, NumbersAndAbbreviationsReadAsTheirWords)
{
    // clang-format off
    const ReadingTable table{{
        {"mi", "ミ", 2}, {"qui", "キ", 3}, {"nie", "ニエ", 3}, {"to", "ト", 2}, {"te", "テ", 2}, {"ce", "セ", 2},
        {"ro", "ロ", 2}, {"nu", "ヌ", 2}, {"me", "メ", 2}, {"ta", "タ", 2}, {"do", "ド", 2}, {"ni", "ニ", 2},
        {"la", "ラ", 2}, {"n", "ン", 1}, {"l", "ル", 1}, {"s", "ス", 1}, {"r", "ル", 1}, {"e", "エ", 1}, {"u", "ウ", 1},
    }};
    // clang-format on
    const struct {
        const char* name;
        std::string text;
        std::string body;
    } cases[] = {
        {"a number and an ordinal, each one ruby beside the words", "la 1.500 / 3.\xC2\xBA",
         "<p><span class=\"w\"><ruby>la<rt lang=\"ja\">ラ</rt></ruby></span> <wbr>"
         "<span class=\"w\"><ruby>1.500<rt lang=\"ja\">ミル キニエントス</rt></ruby></span> <wbr>"
         "<span class=\"w\">/</span> <wbr><span class=\"w\"><ruby>3.\xC2\xBA<rt lang=\"ja\">テルセロ</rt></ruby></span></p>\n"},
        {"abbreviations read across their space, without a stress mark", "EE. UU., n.\xC2\xBA",
         "<p><span class=\"w\"><ruby>EE. UU.<rt lang=\"ja\">エスタドス ウニドス</rt></ruby>,</span> <wbr>"
         "<span class=\"w\"><ruby>n.\xC2\xBA<rt lang=\"ja\">ヌメロ</rt></ruby></span></p>\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Body(StudySheet(c.text, *Transcriber::Build(table), "t")), c.body) << c.name;
}

TEST(StudySheet, AWordMetAgainIsMarkedAsItWasReadThere)
{
    // "o m" reads into "mara", whose own share is then made by one step over
    // "ara": the same letters and the same kana as the "mara" read alone,
    // but its stressed syllable "ma" is now all of them.
    // clang-format off
    const ReadingTable table{{
        {"o m", "\xE3\x82\xAA", 3}, {"ara", "\xE3\x83\x9E\xE3\x83\xA9", 3}, {"ma", "\xE3\x83\x9E", 2},
        {"ra", "\xE3\x83\xA9", 2}, {"o", "\xE3\x82\xAA", 1},
    }};
    // clang-format on
    const Transcriber transcriber = *Transcriber::Build(table);
    // Alone, "mara" reads in the steps ma and ra, so only マ is marked. After "o " the step "o m"
    // takes the m and "ara" gives マラ in one step, so both kana are marked. A mark remembered from
    // the first line by letters and kana alone would be wrong in the second.
    const std::vector<std::string> lines = {"mara", "o mara", "mara mara", "o mara o mara"};
    std::string text;
    std::string alone;
    for (const std::string& line : lines) {
        text += line + "\n";
        // On a page of its own a line has no earlier line to depend on, which makes this the
        // reference for the joint page.
        alone += Body(StudySheet(line, transcriber, "t"));
    }
    EXPECT_EQ(Body(StudySheet(text, transcriber, "t")), alone);
    // Shows that the wider mark really occurs in these lines; without it the comparison above
    // could hold with nothing at stake.
    EXPECT_NE(alone.find("<ruby><span class=\"stress\">ma</span>ra<rt lang=\"ja\"><span "
                         "class=\"stress\">\xE3\x83\x9E\xE3\x83\xA9</span></rt></ruby>"),
              std::string::npos)
        << alone;
}
