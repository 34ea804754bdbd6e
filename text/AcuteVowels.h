#pragma once

#include <cstdint>

namespace tasquelo {

// The five acute-accented lower-case vowels, á é í ó ú (U+00E1 U+00E9 U+00ED
// U+00F3 U+00FA). Readings fold them to their plain vowels, so a table's
// patterns never meet them, and a written one marks the stressed syllable.

// The plain vowel of `scalar` when it is one of the five, else 0.
inline constexpr char PlainOfAcuteVowel(std::int32_t scalar)
{
    switch (scalar) {
    case 0xE1: return 'a';
    case 0xE9: return 'e';
    case 0xED: return 'i';
    case 0xF3: return 'o';
    case 0xFA: return 'u';
    default: return 0;
    }
}

} // namespace tasquelo
