#pragma once

#include "table/ReadingTable.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tasquelo::oracle {

// The reading of a line computed the slow, obvious way, as the reference that
// the real transcriber is checked against: let every character take the
// combining marks (U+0300-U+036F) after it for as long as the two normalise
// (NFC) to one character, lower-case every character, fold the five acute
// vowels, then at every position try every rule of the table from
// the first, comparing the rule's pattern with as many characters of what is
// left as the pattern has; the first rule that matches adds its reading and
// drops its Advance characters (all of them when Advance is negative or larger
// than what is left); where none matches, one character passes through.
//
// It shares no code with the real transcriber on purpose: it walks characters
// with its own splitter, decodes with ICU's macros, and works on a string it
// shortens from the front. Rules with Advance 0 are refused (std::invalid_argument),
// since the loader never gives them and they would never finish.
std::string TranscribeLineLiterally(std::string_view line, const ReadingTable& table);

// The same reading step by step: which characters of the line (bytes
// [lineBegin, lineEnd) of the line as given) each rule, or each character
// passing through, consumed, and what it wrote.
struct LiteralStep {
    std::size_t lineBegin = 0;
    std::size_t lineEnd = 0;
    std::string reading;
};
std::vector<LiteralStep> AlignLineLiterally(std::string_view line, const ReadingTable& table);

// The three steps before the table is applied, exposed for tests.
std::string ComposeMarksLiterally(std::string_view text);
std::string LowerCaseLiterally(std::string_view text);
std::string StripAccentsLiterally(std::string_view text);

} // namespace tasquelo::oracle
