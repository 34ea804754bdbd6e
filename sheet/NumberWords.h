#pragma once

#include "sheet/SpokenSpan.h"

#include <string_view>
#include <vector>

namespace tasquelo {

// The numbers of a line as a Spanish reader says them, each standing alone
// (see StandsAlone):
// - whole numbers, their thousands grouped by points or by no-break or thin
//   spaces (1.500, 10 000: mil quinientos, diez mil);
// - decimals with a comma (0,25: cero coma veinticinco), the part after it
//   said as a number when it has up to three digits, else digit by digit;
// - ordinals, the number followed by º, ª or er with or without a point
//   (3.º tercero, 2.ª segunda, 1.er primer).
// A zero that leads a number is said (007: cero cero siete). What these
// forms cannot take (3.14, 10.30, 1,2,3, more than 18 digits) is left out:
// better no reading than a wrong one.
std::vector<SpokenSpan> FindSpokenNumbers(std::string_view line);

} // namespace tasquelo
