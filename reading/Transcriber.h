#pragma once

#include "table/ReadingTable.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tasquelo {

// Turns a line into its reading with a table: the line is lower-cased and its
// acute accents folded, then at every position the first rule (in table order)
// whose pattern stands there adds its reading and consumes its Advance
// characters; where no rule matches, the character itself passes through.
//
// Only the rules that can match at a position are tried: rules are grouped by
// the first byte of their pattern, in table order, and the empty-pattern rules
// (which match everywhere) are merged into every group in their place.
class Transcriber {
public:
    explicit Transcriber(ReadingTable table);

    std::string TranscribeLine(std::string_view line) const;
    void AppendReading(std::string_view line, std::string& out) const;

    const ReadingTable& Table() const { return table_; }

private:
    bool MatchesAt(const Ttable& rule, std::string_view rest, std::size_t pos) const;

    ReadingTable table_;
    std::array<std::vector<std::uint16_t>, 256> candidates_;
};

// Convenience for one-off calls; builds the index every time.
std::string TranscribeLine(std::string_view line, const ReadingTable& table);

} // namespace tasquelo
