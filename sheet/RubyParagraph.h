#pragma once

#include "reading/Transcriber.h"
#include "text/Words.h"

#include <string>
#include <string_view>
#include <vector>

namespace tasquelo {

// A piece of a line as a reader draws it: a word (or a number or
// abbreviation) with its katakana over it, punctuation that stays with the
// word beside it, or a run of spaces, where a line may break.
struct RubyPiece {
    enum class Kind { Ruby, Plain, Space };
    Kind kind = Kind::Plain;
    TextSpan text;                      // bytes of the line
    std::vector<TextSpan> stressed;     // bytes of the line: its stressed syllables
    std::string ruby;                   // the kana over a Ruby piece, without spacing at its ends
    std::vector<TextSpan> rubyStressed; // bytes of `ruby`: the kana of the stressed syllables
    std::vector<TextSpan> rubyLatin;    // bytes of `ruby`: punctuation to draw in a Latin font
    // A Space piece the line may break at: not one before what closes (the
    // "%" of "un 12 %"), which stays with what it closes.
    bool breakable = false;
    friend bool operator==(const RubyPiece&, const RubyPiece&) = default;
};

// `line` as the study sheet shows it, piece by piece, end to end: each word
// with its share of the reading and its stress (see ReadWords, LineStress),
// numbers and abbreviations with the reading of the words said for them (see
// FindSpokenSpans) and no stress, the rest plain text and spaces.
std::vector<RubyPiece> RubyParagraph(std::string_view line, const Transcriber& transcriber);

} // namespace tasquelo
