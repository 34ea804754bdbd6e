/*
 * Checks which stretches of a Spanish line are said in other words, such as numbers, ordinals and
 * abbreviations, and what those words are. Said turns the spans into pairs of covered text and
 * words, and ExpectSaid compares the pairs of each case.
 */
#include "sheet/SpokenSpan.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace tasquelo;

namespace {

// Each span as the text it covers and the words said for it.
std::vector<std::pair<std::string, std::string>> Said(std::string_view line)
{
    std::vector<std::pair<std::string, std::string>> said;
    for (const SpokenSpan& span : FindSpokenSpans(line))
        said.emplace_back(line.substr(span.text.begin, span.text.end - span.text.begin), span.words);
    return said;
}

// A line and the spans it says, named for the failure message.
struct SaidCase {
    const char* name;
    std::string line;
    std::vector<std::pair<std::string, std::string>> said;
};

void ExpectSaid(const std::vector<SaidCase>& cases)
{
    // The whole list is compared, so a span too many fails as well as one missing. An empty list
    // asserts that nothing in the line is said in other words.
    for (const SaidCase& c : cases)
        EXPECT_EQ(Said(c.line), c.said) << c.name;
}

} // namespace

// A point groups thousands before three digits, so 1.500 is one number, while 3.14 and 1.5000 are
// not said at all, not even in part. The digits after a comma are read as one number in 0,25
// (veinticinco), but one by one when there are many, as in 3,14159, or when a zero leads, as in
// 3,05.
TEST(SpokenSpans, NumbersAsSpanishSaysThem)
{
    // clang-format off
    ExpectSaid({
        {"thousands grouped by a point", "Hay 1.500 libros.", {{"1.500", "mil quinientos"}}},
        {"thousands grouped by a no-break space", "10\xC2\xA0" "000 y 2\xE2\x80\xAF" "500", {{"10\xC2\xA0" "000", "diez mil"}, {"2\xE2\x80\xAF" "500", "dos mil quinientos"}}},
        {"a year; the point that ends the sentence stays out", "En 2024.", {{"2024", "dos mil veinticuatro"}}},
        {"decimals with a comma", "1,5 y 0,25 y 1.500,75", {{"1,5", "uno coma cinco"}, {"0,25", "cero coma veinticinco"}, {"1.500,75", "mil quinientos coma setenta y cinco"}}},
        {"a long decimal part digit by digit", "3,14159", {{"3,14159", "tres coma uno cuatro uno cinco nueve"}}},
        {"leading zeros are said", "007 y 3,05", {{"007", "cero cero siete"}, {"3,05", "tres coma cero cinco"}}},
        {"ordinals", "3.\xC2\xBA 2.\xC2\xAA 21\xC2\xBA 1.er", {{"3.\xC2\xBA", "tercero"}, {"2.\xC2\xAA", "segunda"}, {"21\xC2\xBA", "vig\xC3\xA9simo primero"}, {"1.er", "primer"}}},
        {"a comma and a space part numbers", "1, 2 y 3", {{"1", "uno"}, {"2", "dos"}, {"3", "tres"}}},
        {"forms not said are left whole", "3.14 10.30 1,2,3 1.5000", {}},
        {"numbers inside words are left", "MP3 a1b 4x4 H2O", {}},
        {"more digits than a number holds", "1234567890123456789", {}},
    });
    // clang-format on
}

// What follows counts too: Sr.Ruiz has a letter right after the point and n.º-x a hyphen, so
// neither is said.
TEST(SpokenSpans, AbbreviationsAcrossTheirSpaces)
{
    // clang-format off
    ExpectSaid({
        {"one span over both halves", "los EE. UU. y EE.UU.", {{"EE. UU.", "Estados Unidos"}, {"EE.UU.", "Estados Unidos"}}},
        {"n.º before a number", "el n.\xC2\xBA 5", {{"n.\xC2\xBA", "n\xC3\xBAmero"}, {"5", "cinco"}}},
        {"titles and Latin", "Sr. y Sra. Ruiz, p.\xC2\xA0" "ej. etc.", {{"Sr.", "se\xC3\xB1or"}, {"Sra.", "se\xC3\xB1ora"}, {"p.\xC2\xA0" "ej.", "por ejemplo"}, {"etc.", "etc\xC3\xA9tera"}}},
        {"not inside a word", "MEEUU GEE. UU. Sr.Ruiz n.\xC2\xBA-x", {}},
    });
    // clang-format on
}
