#pragma once

#include "table/ReadingTable.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tasquelo {

// Something in a table that loads but cannot do what its author meant.
struct TableWarning {
    std::size_t line; // from 1; rule i of a loaded table stands on line i
    std::string text;

    friend bool operator==(const TableWarning&, const TableWarning&) = default;
};

// Looks for rules that load but misbehave, in line order:
// - rules that can never match, because an earlier rule's pattern is a prefix
//   of theirs (counted in characters) or an earlier pattern is empty, which
//   matches everywhere; a duplicate pattern is named as such;
// - rules whose advance is longer than their pattern, so that they consume
//   characters no rule has looked at;
// - patterns holding upper-case or acute-accented letters, which never match
//   because lines are lower-cased and their accents folded before reading.
// An earlier rule that can never match hides nothing.
std::vector<TableWarning> CheckTable(const ReadingTable& table);

} // namespace tasquelo
