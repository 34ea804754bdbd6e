/*
 * Pins down when bytes are taken for Windows-1252: at least one lies in A0 to FF and none form a
 * multi-byte UTF-8 sequence, a byte order mark at the very start aside. Each case runs through two
 * fresh guessers, one fed whole and one byte by byte, and both must reach the same verdict.
 */
#include "text/Windows1252Guess.h"

#include <gtest/gtest.h>

#include <string>

using namespace tasquelo;

TEST(Windows1252Guess, NoMultiByteSequenceButBytesA0ToFF)
{
    const struct {
        const char* name;
        std::string bytes;
        bool windows1252;
    } cases[] = {
        {"ASCII", "hola, mundo\r\n", false},
        {"an accent in UTF-8", "se\xC3\xB1or", false},
        {"an accent in Windows-1252", "se\xF1or", true},
        {"an inverted mark there, a continuation byte in UTF-8", "\xA1hola!", true},
        {"UTF-8 with one stray byte is damaged UTF-8", "se\xC3\xB1or caf\xE9", false},
        {"the mark at the start says nothing",
         "\xEF\xBB\xBF"
         "caf\xE9",
         true},
        {"the mark further on is a UTF-8 sequence", "caf\xE9\xEF\xBB\xBF", false},
        {"bytes 80-9F alone are not enough", "\x93hola\x94 \x85", false},
        {"a sequence cut off by the end of the file", "caf\xC3", true},
        {"bytes no UTF-8 uses", "\xFF\xFE", true},
    };
    for (const auto& c : cases) {
        Windows1252Guess whole;
        whole.Feed(c.bytes);
        EXPECT_EQ(whole.LooksLikeWindows1252(), c.windows1252) << c.name;
        // The reader hands the file over in pieces that may cut a sequence
        // or the mark: one byte at a time cuts them all.
        Windows1252Guess bytewise;
        // The view covers a loop variable that is gone on the next turn, so Feed has to carry over
        // a half-seen sequence itself, not a view of it.
        for (const char byte : c.bytes)
            bytewise.Feed(std::string_view(&byte, 1));
        EXPECT_EQ(bytewise.LooksLikeWindows1252(), c.windows1252) << c.name << ", a byte at a time";
    }
}
