#pragma once

#include "file/IoResult.h"
#include "reading/Transcriber.h"
#include "sheet/KeptReading.h"
#include "sheet/LineStress.h"
#include "sheet/SpokenSpan.h"
#include "sheet/WordReadings.h"
#include "sheet/WordRubyCache.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tasquelo {

// The study sheet of a text: one self-contained HTML5 page (UTF-8, embedded
// style only, print rules for A4) titled `title`, in which every line of the
// text is one paragraph and every word is written as
// <ruby>word<rt lang="ja">reading</rt></ruby>: the word as in the text, its
// stressed syllable in a `stress` element when it has two or more syllables,
// and over it what the rules wrote while reading it (see ReadWords), without
// the spacing a rule may write at its ends, the kana of the stressed syllable
// in a `stress` element too (see LineStress) and Latin punctuation in a
// `latin` one. Numbers and common abbreviations are one ruby each, read from
// the Spanish words said for them (see FindSpokenSpans): 1.500 over the
// reading of "mil quinientos". Spaces, other digits and punctuation stay plain
// text; words and the punctuation around them are grouped between spaces
// (class `w`), and each run of spaces is followed by <wbr>, where a line may
// break.
//
// `text` is what the editor holds: lines ending at CR LF, lone CR or lone LF;
// a break after the last line does not start another line. A line that is
// exactly the reading of the line above it (as the reading command writes
// it) is left out, since the ruby already shows it.
std::string StudySheet(std::string_view text, const Transcriber& transcriber, std::string_view title);

// The same page, handed to `write` in consecutive pieces of about
// `pieceBytes`; stops at the first piece `write` fails to write and returns
// that failure.
IoResult<> WriteStudySheet(std::string_view text, const Transcriber& transcriber, std::string_view title,
                           const std::function<IoResult<>(std::string_view)>& write,
                           std::size_t pieceBytes = std::size_t{1} << 16);

// The paragraph of one line of the page, which depends on nothing but the
// line: made by the writer below, or apart from it on other threads (see
// StudySheetInParallel). Holds the reading of the last line it made.
class StudySheetParagraphMaker {
public:
    StudySheetParagraphMaker(const Transcriber& transcriber, std::size_t windowBytes);

    // Appends the paragraph of `line` to `out`, calling `spill()` between its
    // words so that a long line's paragraph can go out as it is made; the
    // failure of `spill()` as soon as it fails.
    IoResult<> Append(std::string_view line, std::string& out, const std::function<IoResult<>()>& spill);
    // Whether the line last made has a reading line: it is not empty and its
    // reading is not the line itself.
    bool HasReadingLine() const { return hasReadingLine_; }
    // Whether `line` is the reading of the line last made.
    bool IsReading(std::string_view line) const { return reading_.Is(line); }

private:
    const Transcriber& transcriber_;
    const std::size_t windowBytes_;
    KeptReading reading_;
    bool hasReadingLine_ = false;
    // Kept from line to line, so that a line costs no new room.
    Transcriber::AlignedReading aligned_;
    LineWords words_;
    std::vector<SpokenSpan> spoken_;
    std::vector<Stress> stresses_;
    std::string rubyKey_;
    // The rubies of the words met so far.
    WordRubyCache rubies_;
};

// Which lines the page leaves out, decided line by line in order: a line that
// is the reading of the line above, when that line has a reading line and was
// not left out itself (a reading line of a reading line stays).
class LeftOutLines {
public:
    // Whether the next line could be left out: only then does it matter
    // whether it is the reading of the line above.
    bool AboveHasReadingLine() const { return aboveHasReadingLine_; }
    // Whether the next line is left out, given whether it is the reading of
    // the line above; then the line after it is not.
    bool LeavesOut(bool isReadingOfAbove)
    {
        const bool leftOut = aboveHasReadingLine_ && isReadingOfAbove;
        if (leftOut)
            aboveHasReadingLine_ = false;
        return leftOut;
    }
    // The next line was kept; `hasReadingLine` as the maker told.
    void Kept(bool hasReadingLine) { aboveHasReadingLine_ = hasReadingLine; }

private:
    bool aboveHasReadingLine_ = false;
};

// The same page made a line at a time, as the lines come, and handed to
// `write` in pieces of about `pieceBytes` (a long line's paragraph too, as it
// is made): only the line at hand, a window of it and the reading of the line
// above (or a fingerprint of a long one) are held.
class StudySheetWriter {
public:
    // A long line is made in windows of about this many bytes.
    static constexpr std::size_t WindowBytes = std::size_t{1} << 16;

    // `windowBytes` only for tests, which cut short lines as long ones are.
    StudySheetWriter(const Transcriber& transcriber, std::string_view title,
                     std::function<IoResult<>(std::string_view)> write, std::size_t pieceBytes = std::size_t{1} << 16,
                     std::size_t windowBytes = WindowBytes);
    // `spill_` calls this writer.
    StudySheetWriter(const StudySheetWriter&) = delete;
    StudySheetWriter& operator=(const StudySheetWriter&) = delete;

    // The next line of the text (without its line break): its paragraph, or
    // nothing when it is the reading of the line above. The failure of
    // `write` when it failed to write a piece; the writer is then done.
    IoResult<> TakeLine(std::string_view line);
    // The next line, its paragraph made elsewhere: `paragraph` as the maker
    // appended it, `hasReadingLine` as it told; `isReadingOfAbove` whether
    // the line is the reading of the line before it, or nothing when that
    // line was taken here (this writer holds its reading).
    IoResult<> TakeMadeLine(std::string_view line, std::string_view paragraph, bool hasReadingLine,
                            std::optional<bool> isReadingOfAbove);
    // Before TakeLine() after made lines: the last of them, `lineAbove`,
    // read again here when the next line's fate depends on its reading.
    void ReadAgain(std::string_view lineAbove);
    // Ends the page and writes what is left of it.
    IoResult<> Finish();

private:
    IoResult<> Spill();

    std::function<IoResult<>(std::string_view)> write_;
    const std::function<IoResult<>()> spill_;
    const std::size_t pieceBytes_;
    std::string piece_;
    StudySheetParagraphMaker paragraphs_;
    LeftOutLines leftOut_;
};

} // namespace tasquelo
