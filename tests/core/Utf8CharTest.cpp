#include "text/LowerCase.h"
#include "text/Utf8Char.h"

#include <gtest/gtest.h>

using namespace tasquelo;

TEST(Utf8Char, LengthFollowsLeadAndContinuationBytes)
{
    struct Case {
        std::string text;
        std::size_t length;
    } cases[] = {
        {"a", 1},
        {"\xC3\xA9", 2},           // é
        {"\xE3\x82\xA2", 3},       // ア
        {"\xF0\x9F\x98\x80", 4},   // emoji
        {"\xC3", 1},               // truncated at the end
        {"\xC3" "a", 1},           // lead without its continuation
        {"\xE3\x82" "a", 1},       // one continuation short
        {"\xA9", 1},               // stray continuation
        {"\xF8\x80\x80\x80", 1},   // not a lead byte
        {"\xC0\x80", 2},           // overlong still counts as one character
        {"\xED\xA0\x80", 3},       // so does a surrogate
    };
    for (const auto& c : cases)
        EXPECT_EQ(CharLength(c.text, 0), c.length) << testing::PrintToString(c.text);
}

TEST(Utf8Char, CountsAndSkipsCharacters)
{
    const std::string text = "a\xC3\xA9\xE3\x82\xA2\xC3";
    EXPECT_EQ(CountChars(text), 4u);
    EXPECT_EQ(SkipChars(text, 0, 2), 3u);
    EXPECT_EQ(SkipChars(text, 0, 99), text.size());
}

TEST(LowerCase, UsesSimpleLocaleFreeMapping)
{
    struct Case {
        std::string in, out;
    } cases[] = {
        {"HOLA", "hola"},
        {"\xC3\x81RBOL \xC3\x91U", "\xC3\xA1rbol \xC3\xB1u"}, // ÁRBOL ÑU
        {"\xC3\x9C", "\xC3\xBC"},                               // Ü -> ü
        {"\xC4\xB0", "i"},                                      // İ -> i (shorter in bytes)
        {"\xCE\xA3\xCE\xA3", "\xCF\x83\xCF\x83"},               // ΣΣ -> σσ, no final sigma
        {"\xE3\x82\xA2\xE6\xBC\xA2", "\xE3\x82\xA2\xE6\xBC\xA2"}, // kana and kanji unchanged
        {"A\xC3" "B\xFF\xC0\x81\xED\xA0\x80", "a\xC3" "b\xFF\xC0\x81\xED\xA0\x80"}, // invalid bytes kept
    };
    for (const auto& c : cases)
        EXPECT_EQ(LowerCase(c.in), c.out) << testing::PrintToString(c.in);
}
