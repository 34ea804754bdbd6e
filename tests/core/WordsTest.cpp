/*
 * Runs FindWords over a list of lines and compares the words found with those expected. The spans
 * it fills in are turned back into strings by byte offset, so the number, order and exact bytes of
 * the words are all checked.
 */
#include "text/Words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tasquelo;

TEST(FindWords, MaximalRunsOfLetters)
{
    // A hyphen or apostrophe joins only when letters stand on both sides: "franco-alemán" is one
    // word, but in "a--b" each hyphen has another beside it, which leaves "a" and "b".
    const struct {
        const char* name;
        std::string line;
        std::vector<std::string> words;
        // clang-format off
    } cases[] = {
        {"punctuation and spaces part words", "¡Hola, mundo!  ¿Qué tal?", {"Hola", "mundo", "Qué", "tal"}},
        {"ñ, ü and accented capitals are letters", "PINGÜINO año Árbol", {"PINGÜINO", "año", "Árbol"}},
        {"digits are not letters", "a1b 2026 tres", {"a", "b", "tres"}},
        {"an apostrophe between letters stays inside", "d'Artagnan O\xE2\x80\x99Higgins", {"d'Artagnan", "O\xE2\x80\x99Higgins"}},
        {"a hyphen between letters stays inside", "franco-alemán - no", {"franco-alemán", "no"}},
        {"quotes and dashes around a word stay out", "'hola' -dijo- a--b", {"hola", "dijo", "a", "b"}},
        {"a combining accent belongs to its letter", "n\xCC\x83" "and\xC3\xBA ca\xCC\x81", {"n\xCC\x83" "and\xC3\xBA", "ca\xCC\x81"}},
        // Bytes that are not UTF-8 mostly come from a file in Windows-1252: its letters must not cut a word.
        {"stray bytes that are letters in Windows-1252 stay in their word", "se\xF1or caf\xE9 \xC1rbol \x8A" "a",
         {"se\xF1or", "caf\xE9", "\xC1rbol", "\x8A" "a"}},
        {"stray bytes that are punctuation there part words", "\xBFQu\xE9?\xA0\xABs\xED\xBB x\x97y", {"Qu\xE9", "s\xED", "x", "y"}},
        {"so do ill-formed sequences", "x\xC0\xAFy x\xED\xA0\x80y", {"x", "y", "x", "y"}},
        {"other scripts are letters too", "オラ 日本", {"オラ", "日本"}},
        {"no letters", " ,.;0 ", {}},
    };
    // clang-format on
    for (const auto& c : cases) {
        // If this leftover span survived, the line without letters would give "," instead of no
        // words.
        std::vector<TextSpan> spans = {{1, 2}}; // emptied first
        FindWords(c.line, spans);
        std::vector<std::string> words;
        for (const TextSpan& word : spans)
            words.emplace_back(c.line.substr(word.begin, word.end - word.begin));
        EXPECT_EQ(words, c.words) << c.name;
    }
}
