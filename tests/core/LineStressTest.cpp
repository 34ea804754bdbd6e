/*
 * Checks which kana of a line's reading belong to each stressed syllable. A small table reads the
 * line in steps, LineStress gives spans into that reading, and Marked draws them as brackets so
 * that a case compares as one string.
 */
#include "sheet/LineStress.h"

#include <gtest/gtest.h>

#include <string>

using namespace tasquelo;

namespace {

// clang-format off
const ReadingTable Table{{
    {"ho", "ホ", 2}, {"ol", "オル", 2}, {" so", " ソ", 3}, {"la o", "ラオ", 4}, {"la", "ラ", 2},
    {"a", "ア", 1},  {"o", "オ", 1},   {"l", "ル", 1},    {"s", "ス", 1},
}};
// clang-format on

// The line's reading with the stressed kana of each word in brackets.
std::string Marked(std::string_view line)
{
    const LineWords words = ReadWords(line, *Transcriber::Build(Table));
    std::string marked;
    std::size_t at = 0;
    for (const Stress& stress : LineStress(line, words)) {
        // The spans must come in order and apart: a begin before `at` would wrap to a huge count
        // and copy the whole rest.
        marked += words.reading.substr(at, stress.kana.begin - at) + "[";
        marked += words.reading.substr(stress.kana.begin, stress.kana.end - stress.kana.begin) + "]";
        at = stress.kana.end;
    }
    return marked + words.reading.substr(at);
}

} // namespace

TEST(LineStress, TheKanaOfEachStressedSyllable)
{
    // In "ola" the step "ol" crosses from o into la, so all of オル is marked. In "la ola" the step
    // "la o" began in the word before, so the mark of ola is empty.
    const struct {
        const char* name;
        const char* line;
        const char* marked;
    } cases[] = {
        {"the step of the stressed syllable", "hola", "[ホ]ラ"},
        {"a word of one syllable has none", "la sal", "ラ スアル"},
        {"a step across the syllable's edge counts whole", "ola", "[オル]ア"},
        {"without the spacing the rule writes", "la sola", "ラ [ソ]ラ"},
        {"each part of a hyphenated word", "hola-sola", "[ホ]ラ-[スオル]ア"},
        {"a step of the word before stays with it", "la ola", "ラオ[]ラ"},
        {"stress marked in the Spanish: the syllable it marks", "hol\xC3\xA1s", "ホ[ラス]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Marked(c.line), c.marked) << c.name;
}
