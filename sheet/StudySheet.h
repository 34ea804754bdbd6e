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

    // The next line of the text (without its line break): its paragraph, or
    // nothing when it is the reading of the line above. The failure of
    // `write` when it failed to write a piece; the writer is then done.
    IoResult<> TakeLine(std::string_view line);
    // Ends the page and writes what is left of it.
    IoResult<> Finish();

private:
    IoResult<> Spill();

    const Transcriber& transcriber_;
    std::function<IoResult<>(std::string_view)> write_;
    const std::size_t pieceBytes_;
    std::string piece_;
    const std::size_t windowBytes_;
    // The reading of the last line written, for telling the reading lines
    // that follow their lines in a document read before.
    KeptReading above_;
    bool aboveHasReadingLine_ = false;
    // Kept from line to line, so that a line costs no new room.
    Transcriber::AlignedReading aligned_;
    LineWords words_;
    std::vector<SpokenSpan> spoken_;
    std::vector<Stress> stresses_;
    std::string rubyKey_;
    // The rubies of the words met so far.
    WordRubyCache rubies_;
};

} // namespace tasquelo
