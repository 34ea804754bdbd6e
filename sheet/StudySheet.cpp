#include "sheet/StudySheet.h"

#include "reading/WordReadings.h"
#include "sheet/HtmlText.h"
#include "sheet/SpokenSpan.h"
#include "sheet/Syllables.h"
#include "text/Utf8Char.h"
#include "text/Words.h"

#include <algorithm>

namespace tasquelo {

namespace {

constexpr std::string_view PageStart = R"(<!DOCTYPE html>
<html lang="ja">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta name="color-scheme" content="light">
<meta name="generator" content="Tasquelo">
<title>)";

// Ruby needs room between the lines; an empty line keeps the height of one.
// Spaces stay as typed, and a line wraps only between words: a word and its
// reading always stay together.
constexpr std::string_view PageStyle = R"(</title>
<style>
@page { size: A4; margin: 18mm 16mm; }
html { background: #fff; color: #111; }
body {
  margin: 2.5em auto; max-width: 44em; padding: 0 1.5em;
  font-family: "DejaVu Serif", "Noto Serif", Georgia, serif;
  font-size: 15pt; line-height: 2.5;
}
p { margin: 0; min-height: 2.5em; white-space: pre-wrap; overflow-wrap: break-word; }
ruby { ruby-position: over; ruby-align: center; white-space: nowrap; }
rt {
  font-family: "Noto Sans CJK JP", "Noto Sans JP", "Hiragino Sans", "Yu Gothic", sans-serif;
  font-size: 0.58em; font-weight: normal; color: #333; ruby-align: center;
}
.stress { font-weight: bold; text-decoration: underline; text-underline-offset: 0.15em; }
@media print {
  body { margin: 0; max-width: none; padding: 0; font-size: 13pt; }
  p { break-inside: avoid; }
}
</style>
</head>
<body>
<main lang="es">
)";

constexpr std::string_view PageEnd = "</main>\n</body>\n</html>\n";

std::string_view WithoutSpacing(std::string_view reading)
{
    const std::size_t first = reading.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return reading.substr(first, reading.find_last_not_of(" \t") + 1 - first);
}

// A part of a word between apostrophes and hyphens, its stressed syllable
// marked.
void AppendWordPart(std::string_view part, std::string& out)
{
    const std::vector<std::string_view> syllables = Syllables(part);
    const std::optional<std::size_t> stressed = StressedSyllable(syllables);
    if (!stressed) {
        AppendHtmlText(part, out);
        return;
    }
    const std::string_view syllable = syllables[*stressed];
    const auto begin = static_cast<std::size_t>(syllable.data() - part.data());
    AppendHtmlText(part.substr(0, begin), out);
    out += "<span class=\"stress\">";
    AppendHtmlText(syllable, out);
    out += "</span>";
    AppendHtmlText(part.substr(begin + syllable.size()), out);
}

void AppendWord(std::string_view word, std::string_view reading, std::string& out)
{
    out += "<ruby>";
    std::size_t partStart = 0;
    for (std::size_t pos = 0; pos < word.size();) {
        const std::size_t length = CharLength(word, pos);
        if (IsWordJoiner(ScalarAt(word, pos, length))) {
            AppendWordPart(word.substr(partStart, pos - partStart), out);
            AppendHtmlText(word.substr(pos, length), out);
            partStart = pos + length;
        }
        pos += length;
    }
    AppendWordPart(word.substr(partStart), out);
    out += "<rt>";
    AppendHtmlText(WithoutSpacing(reading), out);
    out += "</rt></ruby>";
}

// A number or abbreviation: one ruby over it as written, read from the words
// said for it; no stress mark, since its letters are not those words.
void AppendSpoken(std::string_view line, const SpokenSpan& spoken, const Transcriber& transcriber, std::string& out)
{
    out += "<ruby>";
    AppendHtmlText(line.substr(spoken.text.begin, spoken.text.end - spoken.text.begin), out);
    out += "<rt>";
    AppendHtmlText(WithoutSpacing(transcriber.TranscribeLine(spoken.words)), out);
    out += "</rt></ruby>";
}

void AppendParagraph(std::string_view line, const LineWords& words, const Transcriber& transcriber, std::string& out)
{
    out += "<p>";
    // Spoken spans stand alone, so they cover whole words and cut only the
    // text between words.
    const std::vector<SpokenSpan> spoken = FindSpokenSpans(line);
    auto next = spoken.begin();
    for (const LineSegment& segment : words.segments) {
        std::size_t at = segment.text.begin;
        for (; next != spoken.end() && next->text.begin < segment.text.end; ++next) {
            if (next->text.begin >= at) {
                AppendHtmlText(line.substr(at, next->text.begin - at), out);
                AppendSpoken(line, *next, transcriber, out);
            }
            at = std::min(next->text.end, segment.text.end);
            if (next->text.end > segment.text.end)
                break; // it goes on over the next segment
        }
        if (at == segment.text.begin) {
            const std::string_view text = line.substr(segment.text.begin, segment.text.end - segment.text.begin);
            if (segment.isWord)
                AppendWord(text, words.ReadingOf(segment), out);
            else
                AppendHtmlText(text, out);
        } else {
            AppendHtmlText(line.substr(at, segment.text.end - at), out);
        }
    }
    out += "</p>\n";
}

// Calls `take(line)` for every line of the editor's text until it returns false.
template <typename TakeLine>
bool ForEachLine(std::string_view text, TakeLine take)
{
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        if (!take(text.substr(start, end - start)))
            return false;
        start = end;
        if (start < text.size())
            start += text.compare(start, 2, "\r\n") == 0 ? std::size_t{2} : std::size_t{1};
    }
    return true;
}

} // namespace

bool WriteStudySheet(std::string_view text, const Transcriber& transcriber, std::string_view title,
                     const std::function<bool(std::string_view)>& write, std::size_t pieceBytes)
{
    std::string piece;
    piece += PageStart;
    AppendHtmlText(title, piece);
    piece += PageStyle;

    // The reading of the last line written, for telling the reading lines
    // that follow their lines in a document read before.
    std::string above;
    bool aboveHasReadingLine = false;
    const bool written = ForEachLine(text, [&](std::string_view line) {
        if (aboveHasReadingLine && line == above) {
            aboveHasReadingLine = false;
            return true;
        }
        LineWords words = ReadWords(line, transcriber);
        AppendParagraph(line, words, transcriber, piece);
        aboveHasReadingLine = !line.empty() && words.reading != line;
        above = std::move(words.reading);
        if (piece.size() < pieceBytes)
            return true;
        const bool accepted = write(piece);
        piece.clear();
        return accepted;
    });
    if (!written)
        return false;
    piece += PageEnd;
    return write(piece);
}

std::string StudySheet(std::string_view text, const Transcriber& transcriber, std::string_view title)
{
    std::string page;
    WriteStudySheet(text, transcriber, title, [&](std::string_view piece) {
        page += piece;
        return true;
    });
    return page;
}

} // namespace tasquelo
