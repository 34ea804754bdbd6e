#pragma once

#include "table/ReadingTable.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tasquelo::test {

// A few rules for the sheet's tests: "hola" reads ホラ, "osos" オスオス; katakana
// is in no rule, so a katakana line reads as itself.
inline const ReadingTable HolaTable{{{"ho", "\xE3\x83\x9B", 2},
                                     {"la", "\xE3\x83\xA9", 2},
                                     {"a", "\xE3\x82\xA2", 1},
                                     {"o", "\xE3\x82\xAA", 1},
                                     {"s", "\xE3\x82\xB9", 1}}};

// `unit` `times` times over, for lines long enough to cross windows and
// batches.
inline std::string Repeated(std::string_view unit, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += unit;
    return text;
}

} // namespace tasquelo::test
