#include "sheet/StudySheet.h"

#include "sheet/ClosingPunctuation.h"
#include "sheet/HtmlText.h"
#include "sheet/LatinPunctuation.h"
#include "sheet/LineStress.h"
#include "sheet/ParagraphCut.h"
#include "sheet/SpokenSpan.h"
#include "sheet/WordReadings.h"
#include "sheet/WordRubyCache.h"
#include "text/Utf8Char.h"
#include "text/Words.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <utility>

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
// Spaces stay as typed, and a line breaks after a space (each is followed by
// <wbr>: between two rubies the browser finds no break of its own), never
// between a word and its punctuation (a group of class w), and inside a word
// only when the word alone is wider than the line. The readings are Japanese
// text inside the Spanish, a little apart from the words so that the accents
// of capitals do not touch them; their stressed kana are bold, not underlined,
// and their Latin punctuation is drawn in a Latin font, where a dash cannot
// look like the long-vowel mark ー. A paragraph longer than a page starts
// where it stands and breaks across pages like any text.
constexpr std::string_view PageStyle = R"(</title>
<style>
@page { size: A4; margin: 18mm 16mm; }
html { background: #fff; color: #111; }
body {
  margin: 2.5em auto; max-width: 44em; padding: 0 1.5em;
  font-family: "DejaVu Serif", "Noto Serif", Georgia, serif;
  font-size: 15pt; line-height: 2.5;
}
p { margin: 0; min-height: 2.5em; white-space: pre-wrap; overflow-wrap: anywhere; orphans: 2; widows: 2; }
.w { display: inline-block; max-width: 100%; }
ruby { ruby-position: over; ruby-align: center; }
rt {
  font-family: "Noto Sans CJK JP", "Noto Sans JP", "Hiragino Sans", "Yu Gothic", sans-serif;
  font-size: 0.58em; font-weight: normal; color: #333; ruby-align: center;
  padding-bottom: 0.3em;
}
.stress { font-weight: bold; text-decoration: underline; text-underline-offset: 0.15em; }
rt .stress { text-decoration: none; }
.latin { font-family: "DejaVu Sans", "Noto Sans", "Segoe UI", Arial, sans-serif; }
@media print {
  body { margin: 0; max-width: none; padding: 0; font-size: 13pt; }
}
</style>
</head>
<body>
<main lang="es">
)";

constexpr std::string_view PageEnd = "</main>\n</body>\n</html>\n";

bool IsSpacing(char c)
{
    return c == ' ' || c == '\t';
}

// The answers of `ask` for U+0000-U+07FF, asked once: a page asks them for
// every character, and ICU's property lookups are most of the cost of that.
template <bool (*ask)(std::int32_t)>
bool AskedOnce(std::int32_t scalar)
{
    static const std::array<bool, 0x800> answers = [] {
        std::array<bool, 0x800> built{};
        for (std::int32_t c = 0; c < 0x800; ++c)
            built[static_cast<std::size_t>(c)] = ask(c);
        return built;
    }();
    return scalar >= 0 && scalar < 0x800 ? answers[static_cast<std::size_t>(scalar)] : ask(scalar);
}

// Kana and the rest from U+3000 on are never Latin (see IsLatinPunctuation).
bool IsLatin(std::int32_t scalar)
{
    return scalar < 0x3000 && AskedOnce<IsLatinPunctuation>(scalar);
}

// The word as written, its stressed syllables marked.
void AppendSpanish(std::string_view line, TextSpan word, std::span<const Stress> stresses, std::string& out)
{
    std::size_t at = word.begin;
    for (const Stress& stress : stresses) {
        AppendHtmlText(line.substr(at, stress.syllable.begin - at), out);
        out += "<span class=\"stress\">";
        AppendHtmlText(line.substr(stress.syllable.begin, stress.syllable.end - stress.syllable.begin), out);
        out += "</span>";
        at = stress.syllable.end;
    }
    AppendHtmlText(line.substr(at, word.end - at), out);
}

// The reading over a word, without the spacing a rule may write at its ends:
// the kana of its stressed syllables marked, and its Latin punctuation apart
// so that the page draws it in a Latin font.
void AppendRubyText(std::string_view reading, TextSpan share, std::span<const Stress> stresses, std::string& out)
{
    while (share.begin < share.end && IsSpacing(reading[share.begin]))
        ++share.begin;
    while (share.begin < share.end && IsSpacing(reading[share.end - 1]))
        --share.end;
    auto stress = stresses.begin();
    bool inStress = false;
    bool inLatin = false;
    // The characters between two changes of span go out in one piece.
    std::size_t run = share.begin;
    const auto flush = [&](std::size_t pos) {
        AppendHtmlText(reading.substr(run, pos - run), out);
        run = pos;
    };
    for (std::size_t pos = share.begin; pos < share.end;) {
        const std::size_t length = CharLength(reading, pos);
        while (stress != stresses.end() && stress->kana.end <= pos)
            ++stress;
        const bool stressed = stress != stresses.end() && stress->kana.begin <= pos;
        const bool latin = IsLatin(ScalarAt(reading, pos, length));
        if (inLatin && (!latin || stressed != inStress)) {
            flush(pos);
            out += "</span>";
            inLatin = false;
        }
        if (stressed != inStress) {
            flush(pos);
            out += stressed ? "<span class=\"stress\">" : "</span>";
            inStress = stressed;
        }
        if (latin && !inLatin) {
            flush(pos);
            out += "<span class=\"latin\">";
            inLatin = true;
        }
        pos += length;
    }
    flush(share.end);
    if (inLatin)
        out += "</span>";
    if (inStress)
        out += "</span>";
}

void AppendWord(std::string_view line, const LineWords& words, const LineSegment& word,
                std::span<const Stress> stresses, std::string& out)
{
    out += "<ruby>";
    AppendSpanish(line, word.text, stresses, out);
    out += "<rt lang=\"ja\">";
    AppendRubyText(words.reading, word.reading, stresses, out);
    out += "</rt></ruby>";
}

// Longer words are rare, and would make the kept ones big.
constexpr std::size_t MostKeptWordBytes = 64;
constexpr std::size_t MostKeptShareBytes = 255;

// What a word's ruby is made from, in `key`: the word, its share of the
// reading, and the steps that read any of it (from `firstStep` on), each cut
// to the word and to the share and counted from their starts, since a word's
// stressed kana come only from those steps (see WordStress). False when the
// word or its share is too long to keep, as their lengths go in a byte.
bool WordRubyKey(std::string_view line, const LineWords& words, const LineSegment& word, std::size_t firstStep,
                 std::string& key)
{
    const TextSpan text = word.text;
    const TextSpan share = word.reading;
    if (text.end - text.begin > MostKeptWordBytes || share.end - share.begin > MostKeptShareBytes)
        return false;
    const auto byte = [](std::size_t at, std::size_t begin, std::size_t end) {
        return static_cast<char>(std::clamp(at, begin, end) - begin);
    };
    // Sized once and written in place: appending a few bytes at a time cost
    // more than the lookup the key is for.
    std::size_t stepsEnd = firstStep;
    while (stepsEnd < words.steps.size() && words.steps[stepsEnd].lineBegin < text.end)
        ++stepsEnd;
    const std::size_t wordBytes = text.end - text.begin;
    const std::size_t shareBytes = share.end - share.begin;
    key.resize(2 + wordBytes + shareBytes + 4 * (stepsEnd - firstStep));
    char* out = key.data();
    *out++ = static_cast<char>(wordBytes);
    *out++ = static_cast<char>(shareBytes);
    std::memcpy(out, line.data() + text.begin, wordBytes);
    out += wordBytes;
    std::memcpy(out, words.reading.data() + share.begin, shareBytes);
    out += shareBytes;
    for (std::size_t k = firstStep; k < stepsEnd; ++k) {
        const Transcriber::Step& step = words.steps[k];
        *out++ = byte(step.lineBegin, text.begin, text.end);
        *out++ = byte(step.lineEnd, text.begin, text.end);
        *out++ = byte(step.readingBegin, share.begin, share.end);
        *out++ = byte(step.readingEnd, share.begin, share.end);
    }
    return true;
}

// The words of the lines of one page and what is kept from line to line.
struct PageWords {
    LineWords& words;
    WordRubyCache& rubies;
    std::string& key;
    std::vector<Stress>& stresses;
};

// The ruby of a word: kept from a word read the same way before, or made.
// `step` is the first step that reads any of the word or a later one.
void AppendWordRuby(std::string_view line, PageWords& page, const LineSegment& word, std::size_t& step,
                    std::string& out)
{
    const std::vector<Transcriber::Step>& steps = page.words.steps;
    while (step < steps.size() && steps[step].lineEnd <= word.text.begin)
        ++step;
    const bool keyed = WordRubyKey(line, page.words, word, step, page.key);
    const std::uint64_t hash = keyed ? WordRubyCache::Hash(page.key) : 0;
    if (keyed) {
        if (const std::string_view kept = page.rubies.Find(page.key, hash); !kept.empty()) {
            out += kept;
            return;
        }
    }
    page.stresses.clear();
    std::size_t stressStep = step;
    WordStress(line, page.words, word, stressStep, page.stresses);
    const std::size_t start = out.size();
    AppendWord(line, page.words, word, page.stresses, out);
    if (keyed)
        page.rubies.Keep(page.key, hash, std::string_view(out).substr(start));
}

// A number or abbreviation: one ruby over it as written, read from the words
// said for it; no stress mark, since its letters are not those words.
void AppendSpoken(std::string_view line, const SpokenSpan& spoken, const Transcriber& transcriber, std::string& out)
{
    out += "<ruby>";
    AppendHtmlText(line.substr(spoken.text.begin, spoken.text.end - spoken.text.begin), out);
    out += "<rt lang=\"ja\">";
    const std::string reading = transcriber.TranscribeLine(spoken.words);
    AppendRubyText(reading, {0, reading.size()}, {}, out);
    out += "</rt></ruby>";
}

// The text between two words. A line may break after its spaces and nowhere
// else: punctuation stays with the word or number it follows or precedes, in
// one group (class w) with it.
void AppendBetweenWords(std::string_view text, bool& inGroup, std::string& out)
{
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = pos;
        while (end < text.size() && IsSpacing(text[end]))
            ++end;
        if (end > pos) {
            const bool closes = end < text.size()
                                && AskedOnce<StaysWithWhatItCloses>(ScalarAt(text, end, CharLength(text, end)));
            if (inGroup && !closes) {
                out += "</span>";
                inGroup = false;
            }
            out += text.substr(pos, end - pos);
            if (!closes)
                out += "<wbr>";
            pos = end;
            continue;
        }
        if (!inGroup) {
            out += "<span class=\"w\">";
            inGroup = true;
        }
        const std::size_t length = CharLength(text, pos);
        AppendHtmlText(text.substr(pos, length), out);
        pos += length;
    }
}

// The paragraph's words and the text between them, from `words`, with the
// numbers and abbreviations `spoken` among them. `inGroup` tells whether a
// group (class w) is open, before and after. `spill()` is called after every
// segment, so that the page of a long line can go out while it is made; its
// failure is returned.
template <typename Spill>
IoResult<> AppendSegments(std::string_view line, PageWords& page, std::span<const SpokenSpan> spoken,
                          const Transcriber& transcriber, bool& inGroup, std::string& out, Spill spill)
{
    const LineWords& words = page.words;
    std::size_t step = 0;
    const auto openGroup = [&] {
        if (!inGroup)
            out += "<span class=\"w\">";
        inGroup = true;
    };
    // Spoken spans stand alone, so they cover whole words and cut only the
    // text between words.
    auto next = spoken.begin();
    for (const LineSegment& segment : words.segments) {
        if (IoResult<> spilled = spill(); !spilled)
            return spilled;
        std::size_t at = segment.text.begin;
        bool spokenHere = false;
        for (; next != spoken.end() && next->text.begin < segment.text.end; ++next) {
            if (next->text.begin >= at) {
                AppendBetweenWords(line.substr(at, next->text.begin - at), inGroup, out);
                openGroup();
                AppendSpoken(line, *next, transcriber, out);
            }
            at = std::min(next->text.end, segment.text.end);
            spokenHere = true;
            if (next->text.end > segment.text.end)
                break; // it goes on over the next segment
        }
        if (spokenHere) {
            AppendBetweenWords(line.substr(at, segment.text.end - at), inGroup, out);
            continue;
        }
        if (!segment.isWord) {
            AppendBetweenWords(line.substr(segment.text.begin, segment.text.end - segment.text.begin), inGroup, out);
            continue;
        }
        openGroup();
        AppendWordRuby(line, page, segment, step, out);
    }
    return {};
}

// Calls `take(line)` for every line of the editor's text until it fails.
template <typename TakeLine>
IoResult<> ForEachLine(std::string_view text, TakeLine take)
{
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        if (IoResult<> taken = take(text.substr(start, end - start)); !taken)
            return taken;
        start = end;
        if (start < text.size())
            start += text.compare(start, 2, "\r\n") == 0 ? std::size_t{2} : std::size_t{1};
    }
    return {};
}

} // namespace

StudySheetWriter::StudySheetWriter(const Transcriber& transcriber, std::string_view title,
                                   std::function<IoResult<>(std::string_view)> write, std::size_t pieceBytes,
                                   std::size_t windowBytes)
    : write_(std::move(write))
    , spill_([this] { return Spill(); })
    , pieceBytes_(pieceBytes)
    , paragraphs_(transcriber, windowBytes)
{
    piece_ += PageStart;
    AppendHtmlText(title, piece_);
    piece_ += PageStyle;
}

IoResult<> StudySheetWriter::Spill()
{
    if (piece_.size() < pieceBytes_)
        return {};
    IoResult<> written = write_(piece_);
    piece_.clear();
    return written;
}

StudySheetParagraphMaker::StudySheetParagraphMaker(const Transcriber& transcriber, std::size_t windowBytes)
    : transcriber_(transcriber)
    , windowBytes_(windowBytes)
{
}

IoResult<> StudySheetParagraphMaker::Append(std::string_view line, std::string& out,
                                            const std::function<IoResult<>()>& spill)
{
    reading_.Clear();
    out += "<p>";
    // A long line is made a window at a time, each cut where the paragraph
    // of what follows does not depend on what comes before (see
    // LastParagraphCut), so that only a window's words, steps and reading
    // are ever held. A line that fits in one window is read whole.
    PageWords page{words_, rubies_, rubyKey_, stresses_};
    std::size_t windowBytes = windowBytes_;
    bool inGroup = false;
    bool readToEnd = false; // a negative Advance consumed the rest of the line
    // Whether the reading so far is the start of the line itself.
    bool readsAsItself = true;
    std::size_t readBytes = 0;
    for (std::size_t at = 0; at < line.size();) {
        const std::size_t end = WindowEnd(line, at, windowBytes);
        const std::string_view window = line.substr(at, end - at);
        const bool last = end == line.size();
        bool endsLine = false;
        if (readToEnd) {
            words_.reading.clear();
            words_.steps.assign(1, {0, window.size(), 0, 0});
        } else {
            if (last)
                transcriber_.AlignLine(window, aligned_);
            else
                endsLine = transcriber_.AlignLineStart(window, aligned_);
            words_.reading.swap(aligned_.reading);
            words_.steps.swap(aligned_.steps);
        }
        spoken_ = FindSpokenSpans(window);
        std::size_t cut = window.size();
        if (!last) {
            const std::size_t anyStepFrom = readToEnd ? 0 : endsLine ? words_.steps.back().lineBegin : window.size();
            cut = LastParagraphCut(window, words_.steps, spoken_, anyStepFrom);
            if (cut == 0) {
                // Nowhere to cut yet (a long word, or a rule that reads far
                // ahead): a longer window.
                windowBytes *= 2;
                continue;
            }
            // What is before the cut: its steps, their reading, its spans.
            const auto kept = std::partition_point(words_.steps.begin(), words_.steps.end(),
                                                   [&](const Transcriber::Step& step) { return step.lineBegin < cut; });
            if (!readToEnd && endsLine && kept == words_.steps.end())
                readToEnd = true;
            words_.steps.erase(kept, words_.steps.end());
            words_.reading.resize(words_.steps.empty() ? 0 : words_.steps.back().readingEnd);
            spoken_.erase(std::partition_point(spoken_.begin(), spoken_.end(),
                                               [&](const SpokenSpan& span) { return span.text.begin < cut; }),
                          spoken_.end());
        }
        const std::string_view part = window.substr(0, cut);
        ShareOutReading(part, words_);
        if (IoResult<> appended = AppendSegments(part, page, spoken_, transcriber_, inGroup, out, spill); !appended)
            return appended;
        readsAsItself = readsAsItself && readBytes <= line.size()
                        && line.substr(readBytes, words_.reading.size()) == words_.reading;
        readBytes += words_.reading.size();
        reading_.Append(words_.reading);
        at += cut;
    }
    if (inGroup)
        out += "</span>";
    out += "</p>\n";
    hasReadingLine_ = !line.empty() && !(readsAsItself && readBytes == line.size());
    return {};
}

IoResult<> StudySheetWriter::TakeLine(std::string_view line)
{
    if (leftOut_.LeavesOut(leftOut_.AboveHasReadingLine() && paragraphs_.IsReading(line)))
        return {};
    if (IoResult<> appended = paragraphs_.Append(line, piece_, spill_); !appended)
        return appended;
    leftOut_.Kept(paragraphs_.HasReadingLine());
    return Spill();
}

IoResult<> StudySheetWriter::TakeMadeLine(std::string_view line, std::string_view paragraph, bool hasReadingLine,
                                          std::optional<bool> isReadingOfAbove)
{
    if (leftOut_.LeavesOut(leftOut_.AboveHasReadingLine()
                           && (isReadingOfAbove ? *isReadingOfAbove : paragraphs_.IsReading(line))))
        return {};
    piece_ += paragraph;
    leftOut_.Kept(hasReadingLine);
    return Spill();
}

void StudySheetWriter::ReadAgain(std::string_view lineAbove)
{
    if (!leftOut_.AboveHasReadingLine())
        return;
    std::string discarded;
    paragraphs_.Append(lineAbove, discarded, [] { return IoResult<>(); });
}

IoResult<> StudySheetWriter::Finish()
{
    piece_ += PageEnd;
    return write_(piece_);
}

IoResult<> WriteStudySheet(std::string_view text, const Transcriber& transcriber, std::string_view title,
                           const std::function<IoResult<>(std::string_view)>& write, std::size_t pieceBytes)
{
    StudySheetWriter sheet(transcriber, title, write, pieceBytes);
    if (IoResult<> taken = ForEachLine(text, [&](std::string_view line) { return sheet.TakeLine(line); }); !taken)
        return taken;
    return sheet.Finish();
}

std::string StudySheet(std::string_view text, const Transcriber& transcriber, std::string_view title)
{
    std::string page;
    WriteStudySheet(text, transcriber, title, [&](std::string_view piece) {
        page += piece;
        return IoResult<>();
    });
    return page;
}

} // namespace tasquelo
