#include "sheet/SpokenSpan.h"

#include "sheet/Abbreviations.h"
#include "sheet/NumberWords.h"
#include "text/Utf8Char.h"

#include <algorithm>
#include <iterator>

namespace tasquelo {

namespace {

bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Whether the character at `pos` would carry a word, or a number, across the
// edge of a span: a letter or digit, a byte that is not UTF-8, or, next to a
// letter of the span, an apostrophe or hyphen (n.º-x is one word).
bool GoesOnAt(std::string_view line, std::size_t pos, std::size_t length, bool letterAtEdge)
{
    const std::int32_t scalar = ScalarAt(line, pos, length);
    return scalar < 0 || IsLetter(scalar) || (scalar >= '0' && scalar <= '9') || (letterAtEdge && IsWordJoiner(scalar));
}

} // namespace

bool StandsAlone(std::string_view line, TextSpan span)
{
    if (span.begin >= span.end)
        return false;
    const char first = line[span.begin];
    const char last = line[span.end - 1];
    if (span.end < line.size()
        && GoesOnAt(line, span.end, CharLength(line, span.end), !IsAsciiDigit(last) && last != '.'))
        return false;
    if (span.begin == 0)
        return true;
    // The character before: back over the continuation bytes to its lead.
    std::size_t lead = span.begin - 1;
    while (lead > 0 && span.begin - lead < MaxScalarBytes && IsContinuationByte(static_cast<unsigned char>(line[lead])))
        --lead;
    const std::size_t length = CharLength(line, lead);
    if (lead + length != span.begin)
        return false; // a stray continuation byte
    return !GoesOnAt(line, lead, length, !IsAsciiDigit(first));
}

std::vector<SpokenSpan> FindSpokenSpans(std::string_view line)
{
    std::vector<SpokenSpan> spans = FindSpokenNumbers(line);
    std::vector<SpokenSpan> abbreviations = FindSpokenAbbreviations(line);
    const auto middle = static_cast<std::ptrdiff_t>(spans.size());
    spans.insert(spans.end(), std::make_move_iterator(abbreviations.begin()),
                 std::make_move_iterator(abbreviations.end()));
    std::inplace_merge(spans.begin(), spans.begin() + middle, spans.end(),
                       [](const SpokenSpan& a, const SpokenSpan& b) { return a.text.begin < b.text.begin; });
    // The number comes first where both would read the same text (the
    // letters of an ordinal such as 1.er).
    std::vector<SpokenSpan> apart;
    for (SpokenSpan& span : spans) {
        if (apart.empty() || apart.back().text.end <= span.text.begin)
            apart.push_back(std::move(span));
    }
    return apart;
}

} // namespace tasquelo
