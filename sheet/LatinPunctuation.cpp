#include "sheet/LatinPunctuation.h"

#include <unicode/uchar.h>

namespace tasquelo {

bool IsLatinPunctuation(std::int32_t scalar)
{
    // Everything from the CJK radicals on belongs to the Japanese script's
    // own fonts.
    constexpr std::int32_t CjkStart = 0x2E80;
    return scalar >= 0 && scalar < CjkStart && (U_GET_GC_MASK(scalar) & (U_GC_P_MASK | U_GC_S_MASK)) != 0
           && u_getIntPropertyValue(scalar, UCHAR_EAST_ASIAN_WIDTH) == U_EA_AMBIGUOUS;
}

} // namespace tasquelo
