#pragma once

#include <cstdint>

namespace tasquelo {

// Whether a character of a reading is punctuation or a symbol of the Latin
// script that a Japanese font draws full width (East Asian Width ambiguous:
// — – ’ “ ” « » ¡ ¿ …), so that a reading draws it in a Latin font: in a
// Japanese font the dash of "él—" is the long-vowel mark ー to the eye, and
// the reading would say エルー. ASCII punctuation is narrow in every font, and
// the marks of the Japanese script itself (ー ・ 、 。) are not among them.
bool IsLatinPunctuation(std::int32_t scalar);

} // namespace tasquelo
