#pragma once

#include "table/Ttable.h"

#include <cstddef>
#include <vector>

namespace tasquelo {

// The rules in file order; the order is their priority.
struct ReadingTable {
    static constexpr std::size_t Capacity = 300;

    std::vector<Ttable> rules;

    std::size_t TableCount() const { return rules.size(); }
};

} // namespace tasquelo
