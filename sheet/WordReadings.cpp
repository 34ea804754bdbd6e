#include "sheet/WordReadings.h"

#include <algorithm>

namespace tasquelo {

namespace {

// The words and the text between them, end to end over the line.
void Segments(std::string_view line, std::vector<LineSegment>& segments)
{
    // Kept from line to line, as the segments are.
    thread_local std::vector<TextSpan> found;
    FindWords(line, found);
    // Written in place: a line has at most a word and a gap before it per
    // word found, and one gap after the last.
    segments.resize(2 * found.size() + 1);
    std::size_t count = 0;
    std::size_t at = 0;
    for (const TextSpan& word : found) {
        if (word.begin > at)
            segments[count++] = {false, {at, word.begin}, {}};
        segments[count++] = {true, word, {}};
        at = word.end;
    }
    if (at < line.size())
        segments[count++] = {false, {at, line.size()}, {}};
    segments.resize(count);
}

} // namespace

LineWords ReadWords(std::string_view line, const Transcriber& transcriber)
{
    LineWords words;
    ReadWords(line, transcriber, words);
    return words;
}

void ReadWords(std::string_view line, const Transcriber& transcriber, LineWords& words)
{
    // Swapped rather than moved, so that both keep their room for the next line.
    thread_local Transcriber::AlignedReading aligned;
    transcriber.AlignLine(line, aligned);
    words.reading.swap(aligned.reading);
    words.steps.swap(aligned.steps);
    ShareOutReading(line, words);
}

void ShareOutReading(std::string_view line, LineWords& words)
{
    Segments(line, words.segments);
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
}

} // namespace tasquelo
