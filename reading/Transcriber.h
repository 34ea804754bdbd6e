#pragma once

#include "base/FirstFailure.h"
#include "base/Result.h"
#include "reading/PositionGroup.h"
#include "table/ReadingTable.h"
#include "table/TableError.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tasquelo {

class FoldedWindow;

// Turns a line into its reading with a table: each character of the line takes
// the combining marks that compose with it (so "o" U+0301 is "ó", see
// ComposeCharacterAt), then the line is lower-cased and its acute accents
// folded, then at every position the first rule (in table order)
// whose pattern stands there adds its reading and consumes its Advance
// characters; where no rule matches, the character itself passes through.
//
// Only the rules that can match at a position are tried: rules are grouped by
// the first two bytes of their pattern, in table order, with the one-byte and
// empty patterns (which need fewer bytes to match) merged into every group of
// their first byte, or of every byte, in their place. The result is the same
// as trying every rule of the table in order.
class Transcriber {
public:
    // The transcriber for `table`: at most 300 rules, none with Advance 0,
    // as the loader gives them; any other table is refused the way the
    // loader would refuse its file.
    static Result<Transcriber, TableError> Build(ReadingTable table);
    // The transcriber for the table file at `path` (see LoadTableFile): a
    // table the loader gives always builds, so either refusal is the
    // loader's kind of error.
    static Result<Transcriber, TableError> FromTableFile(const std::filesystem::path& path);

    std::string TranscribeLine(std::string_view line) const;
    void AppendReading(std::string_view line, std::string& out) const;
    // Hands the reading of `line` to `write` as it is made, in pieces of a
    // megabyte or more (none when it is empty), without a copy: for lines
    // too long to copy once more, whose reading is then never held whole.
    // Nor is the folded line: it is made `foldPartBytes` of the line at a
    // time (a character and the marks it takes are never parted).
    // `write(piece)` gives a Result<void, E>: writing stops at its first
    // failure, which is returned.
    template <typename Write>
    auto WriteReading(std::string_view line, Write&& write, std::size_t foldPartBytes = std::size_t{1} << 20) const
        -> decltype(write(std::string_view()))
    {
        FirstFailure<decltype(write(std::string_view()))> failure;
        WritePieces(
            line, [&](std::string_view piece) { return failure.Keep(write(piece)); }, foldPartBytes);
        return failure.Take();
    }

    // One step of a reading: the line's bytes [lineBegin, lineEnd), whole
    // characters of the line as given (not lower-cased, not composed: a
    // letter and the marks it took are consumed together), made the reading's
    // bytes [readingBegin, readingEnd) (empty when the rule reads nothing).
    // A character that no rule matches is a step that reads itself.
    struct Step {
        std::size_t lineBegin = 0;
        std::size_t lineEnd = 0;
        std::size_t readingBegin = 0;
        std::size_t readingEnd = 0;
        friend bool operator==(const Step&, const Step&) = default;
    };
    struct AlignedReading {
        std::string reading;     // exactly TranscribeLine(line)
        std::vector<Step> steps; // in order, end to end over line and reading
    };
    // The reading of `line` and which characters each piece of it came from:
    // the same transcription as TranscribeLine, with every step recorded.
    AlignedReading AlignLine(std::string_view line) const;
    // The same into `aligned`, whose room is kept from line to line.
    void AlignLine(std::string_view line, AlignedReading& aligned) const;
    // The first steps of a longer line whose rest is not given, into
    // `aligned`: those that no character after `start` can change, since a
    // rule looks and swallows only so far ahead. `start` must end where a
    // character of the line ends and the next takes no combining mark. True
    // when the last step consumes the rest of the whole line (a negative
    // Advance): it then ends at the end of `start`, and no step follows it.
    bool AlignLineStart(std::string_view start, AlignedReading& aligned) const;

    const ReadingTable& Table() const { return table_; }

private:
    // `table` is one that Build accepts.
    explicit Transcriber(ReadingTable table);

    // WriteReading's loop: stops writing at the first piece `write` refuses,
    // and returns false.
    bool WritePieces(std::string_view line, const std::function<bool(std::string_view)>& write,
                     std::size_t foldPartBytes) const;

    // The reading loop: the reading of the line `text` folds, in a buffer
    // of this thread that the next call reuses. `record(foldedBegin,
    // foldedEnd, readingBegin, readingEnd)` is told every step, in bytes of
    // the folded line and of the line's reading; AppendReading's recorder
    // does nothing and costs nothing. When the buffer holds a megabyte or
    // more and needs room, `spill(made)` may take the reading made so far
    // (returns true), and what is returned is only the rest; steps are then
    // recorded from the start of the rest. The window may hold the folded
    // line a part at a time: steps are recorded in bytes of the whole folded
    // line all the same.
    // No step starts in the last `unsure` bytes of the folded line.
    template <typename StepRecorder, typename Spill>
    std::string_view Transcribe(FoldedWindow& text, StepRecorder&& record, Spill&& spill, std::size_t unsure = 0) const;
    void Align(std::string_view line, AlignedReading& aligned, std::size_t unsure) const;

    // A rule ready for matching (`rules_` also holds one that passes each
    // ASCII byte through). Patterns and readings live in pools and are
    // found by offset, so the object can be moved freely.
    struct CompiledRule {
        std::uint64_t head = 0;     // the pattern's first eight bytes (zero-padded)
        std::uint64_t headMask = 0; // which of them belong to the pattern
        char readingStart[16] = {}; // the reading's first sixteen bytes (zero-padded)
        std::uint32_t patternOffset = 0;
        std::uint32_t patternBytes = 0;
        std::uint32_t readingOffset = 0;
        std::uint32_t readingBytes = 0;
        // What a match consumes: `consumedBytes` of the pattern, then
        // `extraChars` characters beyond it; or everything when negative.
        std::uint32_t consumedBytes = 0;
        std::uint32_t extraChars = 0;
        bool consumesAll = false;
        // A short reading, and an Advance within the pattern: the usual case,
        // taken with one test.
        bool plain = false;
    };

    // The steps of building the index, in this order.
    CompiledRule CompileRule(const Ttable& rule);
    void AddPassThroughRules();
    void IndexPositions();
    // Helpers of IndexPositions: the rules that may match where a position
    // starts with `first` then `second` (-1: any second byte), in table
    // order; the group for those bytes; the group of a rule that surely
    // matches.
    void CollectCandidates(unsigned first, int second, std::vector<std::uint16_t>& candidates) const;
    PositionGroup GroupAt(unsigned first, int second, std::vector<std::uint16_t>& candidates);
    PositionGroup SureGroup(std::size_t rule) const;

    ReadingTable table_;
    std::vector<CompiledRule> rules_;
    std::string patterns_;      // every pattern end to end
    std::string readings_;      // every reading end to end, then slack for wide copies
    std::size_t stepBytes_ = 0; // most bytes one step writes, wide copies included
    // Most bytes of the folded line that a step looks at or consumes beyond
    // its start, with a character's worth of margin; except a negative Advance.
    std::size_t reachBytes_ = 0;
    // For the two bytes at a position (first byte << 8 | second byte): the
    // rule that surely matches there (or passes an ASCII character through),
    // or its candidates in `lists_`.
    std::vector<PositionGroup> groups_;
    std::vector<std::uint16_t> lists_;
};

} // namespace tasquelo
