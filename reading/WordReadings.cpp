#include "reading/WordReadings.h"

#include <algorithm>

namespace tasquelo {

namespace {

// The words and the text between them, end to end over the line.
std::vector<LineSegment> Segments(std::string_view line)
{
    std::vector<LineSegment> segments;
    std::size_t at = 0;
    for (const TextSpan& word : FindWords(line)) {
        if (word.begin > at)
            segments.push_back({false, {at, word.begin}, {}});
        segments.push_back({true, word, {}});
        at = word.end;
    }
    if (at < line.size())
        segments.push_back({false, {at, line.size()}, {}});
    return segments;
}

} // namespace

LineWords ReadWords(std::string_view line, const Transcriber& transcriber)
{
    Transcriber::AlignedReading aligned = transcriber.AlignLine(line);
    LineWords words{std::move(aligned.reading), Segments(line), std::move(aligned.steps)};
    // `current` is the segment that took the last step; no later step can
    // belong to an earlier one.
    std::size_t current = 0;
    for (const Transcriber::Step& step : words.steps) {
        while (words.segments[current].text.end <= step.lineBegin)
            ++current;
        std::size_t owner = current;
        if (!words.segments[owner].isWord) {
            // The step starts between words; it goes to the next word when
            // it reaches that word's first letter.
            const std::size_t next = owner + 1;
            if (next < words.segments.size() && words.segments[next].text.begin < step.lineEnd)
                owner = next;
        }
        words.segments[owner].reading.end = step.readingEnd;
        current = owner;
    }
    // Each segment's share starts where the one before it ends; a segment
    // that took no step (a rule of an earlier word swallowed it) reads as
    // nothing.
    std::size_t at = 0;
    for (LineSegment& segment : words.segments) {
        segment.reading = {at, std::max(at, segment.reading.end)};
        at = segment.reading.end;
    }
    return words;
}

} // namespace tasquelo
