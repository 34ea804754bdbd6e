#pragma once

#include "text/Words.h"

#include <string>
#include <string_view>
#include <vector>

namespace tasquelo {

// A piece of a line that a reader says as words it does not spell (a number,
// an abbreviation): the bytes as written and the Spanish words said.
struct SpokenSpan {
    TextSpan text;
    std::string words;
    friend bool operator==(const SpokenSpan&, const SpokenSpan&) = default;
};

// Whether `span` of `line` has no letter or digit right before or after it,
// so that it neither cuts a word nor takes part of one. A byte that is not
// UTF-8 counts as a letter, since the word finder may take it for one.
bool StandsAlone(std::string_view line, TextSpan span);

// The numbers (see FindSpokenNumbers) and abbreviations (see
// FindSpokenAbbreviations) of a line, in order.
std::vector<SpokenSpan> FindSpokenSpans(std::string_view line);

} // namespace tasquelo
