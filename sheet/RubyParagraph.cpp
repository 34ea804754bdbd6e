/*
 * Turns a line into pieces by walking three lists in step: the segments, their stresses and the
 * spoken spans. The walk only moves forward, so all three must be in line order. A spoken span
 * takes the place of the words it covers; other words go through Ruby, which trims their kana and
 * shifts the stress offsets to match, and the text left over goes through AddBetweenWords.
 */
#include "sheet/RubyParagraph.h"

#include "sheet/ClosingPunctuation.h"
#include "sheet/LatinPunctuation.h"
#include "sheet/LineStress.h"
#include "sheet/SpokenSpan.h"
#include "sheet/WordReadings.h"
#include "text/Utf8Char.h"

#include <algorithm>

namespace tasquelo {

namespace {

// Only these two bytes count: a no-break space is not spacing here and ends up in a Plain piece.
bool IsSpacing(char c)
{
    return c == ' ' || c == '\t';
}

// A Ruby piece over `text`, its kana `reading` less the spacing a rule may
// write at its ends; `stresses` in bytes of the line and of `reading`.
RubyPiece Ruby(TextSpan text, std::string_view reading, const std::vector<Stress>& stresses)
{
    std::size_t begin = 0;
    std::size_t end = reading.size();
    while (begin < end && IsSpacing(reading[begin]))
        ++begin;
    while (begin < end && IsSpacing(reading[end - 1]))
        --end;
    RubyPiece piece{RubyPiece::Kind::Ruby, text, {}, std::string(reading.substr(begin, end - begin)), {}, {}, false};
    for (const Stress& stress : stresses) {
        piece.stressed.push_back(stress.syllable);
        // Clipped to the trimmed kana, then counted from its start: with one leading space
        // dropped, kana at bytes 1 to 4 become 0 to 3. A syllable that read as nothing keeps its
        // letters in stressed but adds no kana.
        const std::size_t from = std::max(stress.kana.begin, begin);
        const std::size_t to = std::min(stress.kana.end, end);
        if (from < to)
            piece.rubyStressed.push_back({from - begin, to - begin});
    }
    for (const Utf8Char c : Utf8Chars(piece.ruby)) {
        if (IsLatinPunctuation(c.scalar)) {
            // Neighbouring marks join into one span, so a three-byte dash followed by a two-byte
            // quote gives 0 to 5.
            if (!piece.rubyLatin.empty() && piece.rubyLatin.back().end == c.pos)
                piece.rubyLatin.back().end = c.End();
            else
                piece.rubyLatin.push_back({c.pos, c.End()});
        }
    }
    return piece;
}

// The text between two words: spaces apart, punctuation in one piece.
void AddBetweenWords(std::string_view line, TextSpan span, std::vector<RubyPiece>& out)
{
    std::size_t pos = span.begin;
    while (pos < span.end) {
        std::size_t end = pos;
        const bool spacing = IsSpacing(line[pos]);
        while (end < span.end && IsSpacing(line[end]) == spacing)
            end += spacing ? 1 : CharLength(line, end);
        end = std::min(end, span.end);
        RubyPiece piece;
        piece.kind = spacing ? RubyPiece::Kind::Space : RubyPiece::Kind::Plain;
        piece.text = {pos, end};
        // Looks at the character after the run even when it lies past span.end, in the next
        // segment or spoken span. Spaces that end the line are breakable.
        if (spacing)
            piece.breakable = end >= line.size() || !StaysWithWhatItCloses(ScalarAt(line, end, CharLength(line, end)));
        out.push_back(std::move(piece));
        pos = end;
    }
}

} // namespace

std::vector<RubyPiece> RubyParagraph(std::string_view line, const Transcriber& transcriber)
{
    std::vector<RubyPiece> pieces;
    const LineWords words = ReadWords(line, transcriber);
    const std::vector<Stress> stresses = LineStress(line, words);
    auto stress = stresses.begin();
    // Spoken spans stand alone, so they cover whole words and cut only the
    // text between words.
    const std::vector<SpokenSpan> spoken = FindSpokenSpans(line);
    auto next = spoken.begin();
    for (const LineSegment& segment : words.segments) {
        // The word's stresses are passed over even when a spoken span replaces it, so that the
        // next word starts at its own.
        const auto first = stress;
        if (segment.isWord) {
            while (stress != stresses.end() && stress->syllable.begin < segment.text.end)
                ++stress;
        }
        std::size_t at = segment.text.begin;
        bool spokenHere = false;
        for (; next != spoken.end() && next->text.begin < segment.text.end; ++next) {
            // A span that began in an earlier segment already has its piece. With a span over 0 to
            // 7 and segments 0 to 2, 2 to 4 and 4 to 7, the first adds the piece and breaks
            // without advancing next; the others find the same span and only move past its text.
            if (next->text.begin >= at) {
                AddBetweenWords(line, {at, next->text.begin}, pieces);
                pieces.push_back(Ruby(next->text, transcriber.TranscribeLine(next->words), {}));
            }
            at = std::min(next->text.end, segment.text.end);
            spokenHere = true;
            if (next->text.end > segment.text.end)
                break; // it goes on over the next segment
        }
        if (spokenHere || !segment.isWord) {
            AddBetweenWords(line, {at, segment.text.end}, pieces);
            continue;
        }
        // The stresses in bytes of the word's share of the reading.
        std::vector<Stress> own(first, stress);
        for (Stress& s : own) {
            // An empty range is left in bytes of the line's reading, as Ruby drops it wherever it
            // lies.
            if (s.kana.begin < s.kana.end) {
                s.kana.begin -= segment.reading.begin;
                s.kana.end -= segment.reading.begin;
            }
        }
        pieces.push_back(Ruby(segment.text, words.ReadingOf(segment), own));
    }
    return pieces;
}

} // namespace tasquelo
