#pragma once

#include "reading/Transcriber.h"
#include "text/Words.h"

#include <string>
#include <string_view>
#include <vector>

namespace tasquelo {

// A piece of a line: a word (see FindWords) or the text between two words,
// with the part of the line's reading that the rules wrote while reading it.
struct LineSegment {
    bool isWord = false;
    TextSpan text;    // bytes of the line
    TextSpan reading; // bytes of the line's reading
};

// A line cut into words and the text between them, end to end, each with its
// share of the line's reading.
struct LineWords {
    std::string reading; // the line's reading, as TranscribeLine gives it
    std::vector<LineSegment> segments;
    // The steps the reading was shared out from, for looking inside a word:
    // which kana a syllable of it became.
    std::vector<Transcriber::Step> steps;

    std::string_view ReadingOf(const LineSegment& segment) const
    {
        return std::string_view(reading).substr(segment.reading.begin, segment.reading.end - segment.reading.begin);
    }
};

// Reads `line` once and shares out its reading step by step: a rule's output
// goes to the word of the first letter it consumed (even when it also
// consumed the end of that word and the start of the next), or, when it
// consumed no letter, to the text between words where it started. Since the
// steps follow the line, every segment's share is one piece of the reading,
// and the shares, in order, are the whole reading.
LineWords ReadWords(std::string_view line, const Transcriber& transcriber);
// The same into `words`, whose segments keep their room from line to line.
void ReadWords(std::string_view line, const Transcriber& transcriber, LineWords& words);
// The same for a part of a line whose `words.reading` and `words.steps`
// already hold what the rules made of it (the steps of the part only, as
// Transcriber::AlignLineStart gives them, counted from the part's start):
// only the words and their shares are found here.
void ShareOutReading(std::string_view part, LineWords& words);

} // namespace tasquelo
