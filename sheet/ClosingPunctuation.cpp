/*
 * Asks ICU's character data whether a character must stay with what precedes it.
 */
#include "sheet/ClosingPunctuation.h"

#include <unicode/uchar.h>

namespace tasquelo {

bool StaysWithWhatItCloses(std::int32_t scalar)
{
    if (scalar < 0)
        return false;
    // Closing quotes such as » have line-break class QU, absent from the switch.
    if (u_charType(scalar) == U_FINAL_PUNCTUATION)
        return true;
    switch (u_getIntPropertyValue(scalar, UCHAR_LINE_BREAK)) {
    case U_LB_CLOSE_PUNCTUATION:
    case U_LB_CLOSE_PARENTHESIS:
    case U_LB_EXCLAMATION:
    case U_LB_INFIX_NUMERIC:
    case U_LB_POSTFIX_NUMERIC: return true;
    default: return false;
    }
}

} // namespace tasquelo
