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
    if (begin == std::string::npos || end == std::string::npos)
        return "(no body)";
    return page.substr(begin + start.size(), end - begin - start.size());
}

std::string Sheet(std::string_view text, std::string_view title = "t.txt")
{
    return StudySheet(text, Transcriber(Table), title);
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
    const struct {
        const char* name;
        std::string text;
        std::string body;
    } cases[] = {
        {"words, stress and the text between them", "\xC2\xA1Hola, se\xC3\xB1or!",
         "<p>\xC2\xA1<ruby><span class=\"stress\">Ho</span>la<rt>ホラ</rt></ruby>, "
         "<ruby>se<span class=\"stress\">\xC3\xB1or</span><rt>セニョル</rt></ruby>!</p>\n"},
        {"an accent typed after its letter: the word as written, the stress and reading as composed", "camio\xCC\x81n",
         "<p><ruby>ca<span class=\"stress\">mio\xCC\x81n</span><rt>cアミオン</rt></ruby></p>\n"},
        {"a monosyllable has no mark; spaces are kept as typed", "el  mar",
         "<p><ruby>el<rt>エル</rt></ruby>  <ruby>mar<rt>マル</rt></ruby></p>\n"},
        {"the spacing a rule writes stays outside the ruby", "la xa",
         "<p><ruby>la<rt>ラ</rt></ruby> <ruby>xa<rt>サ</rt></ruby></p>\n"},
        {"each part of a hyphenated word has its stress", "franco-alem\xC3\xA1n",
         "<p><ruby><span class=\"stress\">fran</span>co-ale<span class=\"stress\">m\xC3\xA1n</span>"
         "<rt>フランコ-アルエマン</rt></ruby></p>\n"},
        {"markup in the text and in readings is escaped", "< & > 'mi' x",
         "<p>&lt; &amp; &gt; &#39;<ruby>mi<rt>ミ</rt></ruby>&#39; <ruby>x<rt>&lt;&amp;&gt;</rt></ruby></p>\n"},
        {"what a page cannot hold shows as U+FFFD",
         "a\x80\x01"
         "a\t;",
         "<p><ruby>a<rt>ア</rt></ruby>\xEF\xBF\xBD\xEF\xBF\xBD<ruby>a<rt>ア</rt></ruby>\t;</p>\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Body(Sheet(c.text)), c.body) << c.name;
}

TEST(StudySheet, OneParagraphPerLine)
{
    const struct {
        const char* name;
        std::string text;
        std::string body;
    } cases[] = {
        {"empty text", "", ""},
        {"empty lines keep their place", "a\r\n\r\nla",
         "<p><ruby>a<rt>ア</rt></ruby></p>\n<p></p>\n<p><ruby>la<rt>ラ</rt></ruby></p>\n"},
        {"a break after the last line adds no line", "a\r\n", "<p><ruby>a<rt>ア</rt></ruby></p>\n"},
        {"one break is one empty line", "\r\n", "<p></p>\n"},
        {"lone CR and LF end lines too", "a\rb\n\nc",
         "<p><ruby>a<rt>ア</rt></ruby></p>\n<p><ruby>b<rt>b</rt></ruby></p>\n<p></p>\n<p><ruby>c<rt>c</rt></ruby></p>\n"},
        // A document read before holds each line's reading under it: the
        // ruby shows it already.
        {"reading lines are left out", "hola\r\nホラ\r\n\r\nmar\r\nマル\r\nマル",
         "<p><ruby><span class=\"stress\">ho</span>la<rt>ホラ</rt></ruby></p>\n<p></p>\n"
         "<p><ruby>mar<rt>マル</rt></ruby></p>\n<p><ruby>マル<rt>マル</rt></ruby></p>\n"},
        {"a line that reads as itself is not a reading line", ";\r\n;", "<p>;</p>\n<p>;</p>\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Body(Sheet(c.text)), c.body) << c.name;
}

TEST(StudySheet, WrittenInPiecesUntilOneIsRefused)
{
    const Transcriber transcriber(Table);
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "hola se\xC3\xB1or\r\n";
    std::vector<std::string> pieces;
    EXPECT_TRUE(WriteStudySheet(
        text, transcriber, "t",
        [&](std::string_view piece) {
            pieces.emplace_back(piece);
            return true;
        },
        1000));
    std::string joined;
    for (const std::string& piece : pieces) {
        EXPECT_LT(piece.size(), 2000u);
        joined += piece;
    }
    EXPECT_EQ(joined, StudySheet(text, transcriber, "t"));
    ASSERT_GT(pieces.size(), 2u);

    int calls = 0;
    EXPECT_FALSE(WriteStudySheet(
        text, transcriber, "t", [&](std::string_view) { return ++calls < 2; }, 1000));
    EXPECT_EQ(calls, 2);
}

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
         "<p><ruby>la<rt>ラ</rt></ruby> <ruby>1.500<rt>ミル キニエントス</rt></ruby> / "
         "<ruby>3.\xC2\xBA<rt>テルセロ</rt></ruby></p>\n"},
        {"abbreviations read across their space, without a stress mark", "EE. UU., n.\xC2\xBA",
         "<p><ruby>EE. UU.<rt>エスタドス ウニドス</rt></ruby>, <ruby>n.\xC2\xBA<rt>ヌメロ</rt></ruby></p>\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Body(StudySheet(c.text, Transcriber(table), "t")), c.body) << c.name;
}
