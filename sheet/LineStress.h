#pragma once

#include "sheet/WordReadings.h"
#include "text/Words.h"

#include <string_view>
#include <vector>

namespace tasquelo {

// The stressed syllable of one part of a word, and what the rules wrote while
// reading it.
struct Stress {
    TextSpan syllable; // bytes of the line
    // Bytes of the line's reading, within the word's share and without the
    // spacing a rule may write at its ends; empty when the syllable read as
    // nothing. A step that reads across the edge of the syllable belongs to
    // it whole: the learner sees the kana it made, not half of them.
    TextSpan kana;
    friend bool operator==(const Stress&, const Stress&) = default;
};

// The stress of every word of `line`, in order, as ReadWords shared out its
// reading: the Spanish letters and the kana that carry it.
std::vector<Stress> LineStress(std::string_view line, const LineWords& words);

// The stress of one word of `line` (a segment of `words`), added to `out`, as
// LineStress gives it. `step` is where to start looking among the steps: 0,
// or what the call for an earlier word of the line left there.
void WordStress(std::string_view line, const LineWords& words, const LineSegment& segment, std::size_t& step,
                std::vector<Stress>& out);

} // namespace tasquelo
