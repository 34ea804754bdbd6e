#include "sheet/LineStress.h"

#include "sheet/Syllables.h"
#include "text/Utf8Char.h"

#include <algorithm>

namespace tasquelo {

namespace {

template <typename Take>
void TakeStressedSyllable(std::string_view word, std::size_t partBegin, std::size_t partEnd, Take& take)
{
    const std::optional<TextSpan> stressed = StressedSyllableSpan(word.substr(partBegin, partEnd - partBegin));
    if (stressed)
        take(TextSpan{partBegin + stressed->begin, partBegin + stressed->end});
}

// Calls `take(syllable)` for the stressed syllable of each of the word's parts
// (the letters between apostrophes and hyphens) that has one, in order.
template <typename Take>
void ForEachStressedSyllable(std::string_view word, Take take)
{
    std::size_t partBegin = 0;
    for (const Utf8Char c : Utf8Chars(word)) {
        if (IsWordJoiner(c.scalar)) {
            TakeStressedSyllable(word, partBegin, c.pos, take);
            partBegin = c.End();
        }
    }
    TakeStressedSyllable(word, partBegin, word.size(), take);
}

bool IsSpacing(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

void WordStress(std::string_view line, const LineWords& words, const LineSegment& segment, std::size_t& step,
                std::vector<Stress>& out)
{
    const std::string_view word = line.substr(segment.text.begin, segment.text.end - segment.text.begin);
    ForEachStressedSyllable(word, [&](TextSpan inWord) {
        const TextSpan syllable{segment.text.begin + inWord.begin, segment.text.begin + inWord.end};
        while (step < words.steps.size() && words.steps[step].lineEnd <= syllable.begin)
            ++step;
        std::size_t begin = segment.reading.end;
        std::size_t end = segment.reading.begin;
        for (std::size_t k = step; k < words.steps.size() && words.steps[k].lineBegin < syllable.end; ++k) {
            begin = std::min(begin, words.steps[k].readingBegin);
            end = std::max(end, words.steps[k].readingEnd);
        }
        // A step of the word before may have read into this word, and one of
        // this word into the next: the kana stay in the word's own share, as
        // the ruby shows it.
        begin = std::max(begin, segment.reading.begin);
        end = std::min(end, segment.reading.end);
        while (begin < end && IsSpacing(words.reading[begin]))
            ++begin;
        while (begin < end && IsSpacing(words.reading[end - 1]))
            --end;
        if (begin >= end)
            begin = end = segment.reading.begin;
        out.push_back({syllable, {begin, end}});
    });
}

std::vector<Stress> LineStress(std::string_view line, const LineWords& words)
{
    std::vector<Stress> stresses;
    // Syllables come in line order, and so do the steps: one pass over both.
    std::size_t step = 0;
    for (const LineSegment& segment : words.segments) {
        if (segment.isWord)
            WordStress(line, words, segment, step, stresses);
    }
    return stresses;
}

} // namespace tasquelo
