#include "text/LowerCase.h"
#include "text/Utf8Char.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tasquelo;

TEST(Utf8Char, LengthFollowsLeadAndContinuationBytes)
{
    struct Case {
        std::string text;
        std::size_t length;
    } cases[] = {
        // clang-format off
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
        // clang-format on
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

TEST(Utf8Char, RangeWalksEveryByteStringEndToEnd)
{
    // Each character as {position, length, scalar}; a byte that starts no
    // whole character is one by itself, and what is not a scalar value
    // (overlong, surrogate, past U+10FFFF) is still one character.
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<Utf8Char> chars;
    };
    constexpr std::int32_t None = NotAScalar;
    const Case cases[] = {
        // clang-format off
        {"empty", "", {}},
        {"every length", "a\xC3\xB1\xE3\x82\xA2\xF0\x9F\x98\x80",
         {{0, 1, 'a'}, {1, 2, 0xF1}, {3, 3, 0x30A2}, {6, 4, 0x1F600}}},
        {"stray continuations", "\x80" "a\xBF\xBF",
         {{0, 1, None}, {1, 1, 'a'}, {2, 1, None}, {3, 1, None}}},
        {"truncated at the end", "a\xE3\x82", {{0, 1, 'a'}, {1, 1, None}, {2, 1, None}}},
        {"truncated before ASCII", "\xF0\x9F\x98" "b",
         {{0, 1, None}, {1, 1, None}, {2, 1, None}, {3, 1, 'b'}}},
        {"lead before a lead", "\xC3\xC3\xB1", {{0, 1, None}, {1, 2, 0xF1}}},
        {"overlong forms", "\xC0\x80\xC1\xBF\xE0\x80\xAF\xF0\x80\x80\xAF",
         {{0, 2, None}, {2, 2, None}, {4, 3, None}, {7, 4, None}}},
        {"surrogates", "\xED\xA0\x80\xED\xBF\xBF\xED\x9F\xBF",
         {{0, 3, None}, {3, 3, None}, {6, 3, 0xD7FF}}},
        {"past U+10FFFF", "\xF4\x8F\xBF\xBF\xF4\x90\x80\x80\xF7\xBF\xBF\xBF",
         {{0, 4, 0x10FFFF}, {4, 4, None}, {8, 4, None}}},
        {"F8-FF lead nothing", "\xF8\x88\x80\x80\x80\xFC\xFE\xFF",
         {{0, 1, None}, {1, 1, None}, {2, 1, None}, {3, 1, None}, {4, 1, None},
          {5, 1, None}, {6, 1, None}, {7, 1, None}}},
        {"NUL and DEL", std::string("\0\x7F", 2), {{0, 1, 0}, {1, 1, 0x7F}}},
        // clang-format on
    };
    for (const Case& c : cases) {
        std::vector<Utf8Char> walked;
        for (const Utf8Char ch : Utf8Chars(c.bytes))
            walked.push_back(ch);
        ASSERT_EQ(walked.size(), c.chars.size()) << c.name;
        for (std::size_t i = 0; i < walked.size(); ++i) {
            EXPECT_EQ(walked[i].pos, c.chars[i].pos) << c.name << ", character " << i;
            EXPECT_EQ(walked[i].length, c.chars[i].length) << c.name << ", character " << i;
            EXPECT_EQ(walked[i].scalar, c.chars[i].scalar) << c.name << ", character " << i;
        }
        EXPECT_EQ(CountChars(c.bytes), c.chars.size()) << c.name;
    }
}

TEST(Utf8Char, DecodesOnlyWellFormedScalarValues)
{
    // A character in the sense above need not be a scalar value: those that
    // are not decode to nothing, and their bytes are kept as they are.
    struct Case {
        std::string bytes;
        std::size_t prefix; // WellFormedPrefix's length, 0 for none
        char32_t scalar;
    } cases[] = {
        // clang-format off
        {"a", 1, U'a'},
        {"\x7F", 1, 0x7F},
        {"\xC2\x80", 2, 0x80},
        {"\xC3\xA9" "a", 2, 0xE9},           // one sequence only
        {"\xE3\x82\xA2", 3, 0x30A2},
        {"\xEF\xBF\xBF", 3, 0xFFFF},
        {"\xF0\x9F\x98\x80", 4, 0x1F600},
        {"\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
        {"\xC0\x80", 0, 0},                  // overlong
        {"\xC1\xBF", 0, 0},                  // overlong
        {"\xE0\x80\x80", 0, 0},              // overlong
        {"\xF0\x80\x80\x80", 0, 0},          // overlong
        {"\xED\xA0\x80", 0, 0},              // surrogate
        {"\xF4\x90\x80\x80", 0, 0},          // past U+10FFFF
        {"\xF5\x80\x80\x80", 0, 0},          // lead byte for nothing
        {"\xF7\xBF\xBF\xBF", 0, 0},
        {"\xE3\x82", 0, 0},                  // truncated
        {"\xE3\x82" "a", 0, 0},
        {"\xA9", 0, 0},                      // stray continuation
        {"\xFF", 0, 0},
        {"", 0, 0},
        // clang-format on
    };
    for (const auto& c : cases) {
        char32_t scalar = 0;
        EXPECT_EQ(WellFormedPrefix(c.bytes, scalar), c.prefix) << testing::PrintToString(c.bytes);
        if (c.prefix != 0) {
            EXPECT_EQ(scalar, c.scalar) << testing::PrintToString(c.bytes);
        }
        // Taken as the character it is, it has that value or none.
        if (!c.bytes.empty()) {
            const std::size_t length = CharLength(c.bytes, 0);
            const std::int32_t expected = c.prefix == length ? static_cast<std::int32_t>(c.scalar) : -1;
            EXPECT_EQ(ScalarAt(c.bytes, 0, length), expected) << testing::PrintToString(c.bytes);
        }
    }
    // The length given is the whole character: a shorter one is no scalar value.
    EXPECT_EQ(ScalarAt("x\xC3\xA9", 1, 1), -1);
    EXPECT_EQ(ScalarAt("x\xC3\xA9", 1, 2), 0xE9);
}

TEST(Utf8Char, EncodesEveryLengthAndDecodesBack)
{
    struct Case {
        char32_t scalar;
        std::string bytes;
    } cases[] = {
        {0x00, std::string(1, '\0')},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0xD7FF, "\xED\x9F\xBF"},
        {0xE000, "\xEE\x80\x80"},
        {0xFFFD, "\xEF\xBF\xBD"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
    };
    for (const auto& c : cases) {
        char out[MaxScalarBytes] = {};
        const std::size_t length = EncodeScalar(c.scalar, out);
        EXPECT_EQ(std::string(out, length), c.bytes) << std::hex << static_cast<std::uint32_t>(c.scalar);
        char32_t back = 0;
        EXPECT_EQ(WellFormedPrefix(c.bytes, back), c.bytes.size());
        EXPECT_EQ(back, c.scalar);
    }
}

namespace {

// The text lower-cased a character at a time, as the reading folds a line.
std::string LowerCase(std::string_view text)
{
    std::string out;
    for (const Utf8Char c : Utf8Chars(text)) {
        char lowered[MaxScalarBytes];
        out.append(lowered, LowerCaseCharacter(text.substr(c.pos, c.length), lowered));
    }
    return out;
}

} // namespace

TEST(LowerCase, UsesSimpleLocaleFreeMapping)
{
    struct Case {
        std::string in, out;
    } cases[] = {
        {"HOLA", "hola"},
        {"\xC3\x81RBOL \xC3\x91U", "\xC3\xA1rbol \xC3\xB1u"},     // ÁRBOL ÑU
        {"\xC3\x9C", "\xC3\xBC"},                                 // Ü -> ü
        {"\xC4\xB0", "i"},                                        // İ -> i (shorter in bytes)
        {"\xCE\xA3\xCE\xA3", "\xCF\x83\xCF\x83"},                 // ΣΣ -> σσ, no final sigma
        {"\xE3\x82\xA2\xE6\xBC\xA2", "\xE3\x82\xA2\xE6\xBC\xA2"}, // kana and kanji unchanged
        {"A\xC3"
         "B\xFF\xC0\x81\xED\xA0\x80",
         "a\xC3"
         "b\xFF\xC0\x81\xED\xA0\x80"}, // invalid bytes kept
    };
    for (const auto& c : cases)
        EXPECT_EQ(LowerCase(c.in), c.out) << testing::PrintToString(c.in);
}
