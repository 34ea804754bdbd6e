#pragma once

#include <cstdint>

namespace tasquelo {

// Whether a character of a reading is punctuation or a symbol of the Latin
// script (a dash, a hyphen, an apostrophe, quotes, ...), which a reading draws
// in a Latin font: a Japanese font draws the dash of "él—" like the
// long-vowel mark ー, and the reading would say エルー. The marks of the
// Japanese script itself (ー ・ 、 。) are not among them.
bool IsLatinPunctuation(std::int32_t scalar);

} // namespace tasquelo
