#include "sheet/ParagraphCut.h"

#include "text/CombiningMarks.h"
#include "text/Utf8Char.h"

namespace tasquelo {

namespace {

// Past the longest abbreviation and the look around a number or one.
constexpr std::size_t LookBeyondCut = 64;

bool IsSpacing(char c)
{
    return c == ' ' || c == '\t';
}

bool CanCutAt(std::string_view start, std::size_t at)
{
    return at > 0 && at + LookBeyondCut <= start.size() && IsSpacing(start[at]) && !IsSpacing(start[at - 1])
           && start[at - 1] != '.';
}

} // namespace

std::size_t LastParagraphCut(std::string_view start, std::span<const Transcriber::Step> steps,
                             std::span<const SpokenSpan> spoken, std::size_t anyStepFrom)
{
    // The spans are in order and apart: walked back with the places tried.
    auto span = spoken.rbegin();
    const auto outsideSpans = [&](std::size_t at) {
        while (span != spoken.rend() && span->text.begin >= at)
            ++span;
        return span == spoken.rend() || span->text.end <= at;
    };
    const std::size_t last = start.size() < LookBeyondCut ? 0 : start.size() - LookBeyondCut;
    for (std::size_t at = last; at > anyStepFrom && at < start.size(); --at) {
        if (CanCutAt(start, at) && outsideSpans(at))
            return at;
    }
    // The end of the last step is where the next one starts.
    if (anyStepFrom >= start.size() && !steps.empty()) {
        const std::size_t at = steps.back().lineEnd;
        if (CanCutAt(start, at) && outsideSpans(at))
            return at;
    }
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        if (step->lineBegin <= anyStepFrom && CanCutAt(start, step->lineBegin) && outsideSpans(step->lineBegin))
            return step->lineBegin;
    }
    return 0;
}

std::size_t WindowEnd(std::string_view line, std::size_t begin, std::size_t bytes)
{
    if (line.size() - begin <= bytes)
        return line.size();
    std::size_t end = begin + bytes;
    while (end < line.size()
           && (IsContinuationByte(static_cast<unsigned char>(line[end])) || IsCombiningMarkAt(line, end)))
        ++end;
    return end;
}

} // namespace tasquelo
