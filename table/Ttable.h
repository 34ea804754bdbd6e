#pragma once

#include <cstdint>
#include <string>

namespace tasquelo {

// One transliteration rule.
struct Ttable {
    std::string Pattern; // must stand at the current position; may be empty
    std::string Reading; // appended to the reading when the rule matches
    // Characters consumed on a match. Smaller than the pattern: the rest was
    // only looked at. Negative: consumes the rest of the line. Never 0 (the
    // loader refuses it, so reading always makes progress).
    std::int16_t Advance = 1;

    friend bool operator==(const Ttable&, const Ttable&) = default;
};

} // namespace tasquelo
