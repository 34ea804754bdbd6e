#include "reading/Transcriber.h"

#include "base/ByteBuffer.h"
#include "reading/LineFold.h"
#include "table/TableLoader.h"
#include "text/CombiningMarks.h"
#include "text/Utf8Char.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstring>

namespace tasquelo {

namespace {

// Short readings are copied sixteen bytes at a time.
constexpr std::size_t WideCopy = 16;
// Steps taken between checks of the room left for the reading.
constexpr std::size_t ChunkSteps = 64;
// The reading of a long line may go out while it is made, a megabyte or
// more at a time, from a buffer of a little more than that.
constexpr std::size_t SpillBytes = std::size_t{1} << 20;
constexpr std::size_t SpillRoom = 2 * SpillBytes;
// Positions whose groups are looked up in one go, ahead of the steps that
// read them: a block's groups stay in the first-level cache.
constexpr std::size_t GroupBlock = 1024;

// Every rule of a table, and the pass-through rule of every ASCII byte, has a
// number a position group can hold; a list of candidates is never longer
// than the table.
static_assert(ReadingTable::Capacity + 0x80 < PositionGroup::RuleLimit);
static_assert(ReadingTable::Capacity < PositionGroup::ListLengthLimit);
static_assert(WideCopy < PositionGroup::PlainReadingLimit);

std::uint64_t Load8(const char* bytes)
{
    std::uint64_t value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// The folded line and its reading. Both live on from line to line, so they
// grow only when a longer line comes.
thread_local ByteBuffer folded;
thread_local ByteBuffer reading;

// A rare huge line should not leave its buffers behind for good. Those a
// long line's reading goes through a part at a time (a few megabytes) stay
// for the next such line, which would otherwise take them anew each time.
void ReleaseHugeBuffers()
{
    constexpr std::size_t KeptBytes = std::size_t{4} << 20;
    if (folded.Size() > KeptBytes)
        folded.Release();
    if (reading.Size() > KeptBytes)
        reading.Release();
}

// The first byte of `text` from `pos` on that is not ASCII, or its end.
std::size_t FirstNonAscii(std::string_view text, std::size_t pos)
{
    constexpr std::uint64_t HighBits = 0x8080808080808080u;
    for (; pos + 8 <= text.size(); pos += 8) {
        if (const std::uint64_t high = Load8(text.data() + pos) & HighBits; high != 0) {
            if constexpr (std::endian::native == std::endian::little)
                return pos + static_cast<std::size_t>(std::countr_zero(high) / 8);
            break;
        }
    }
    while (pos < text.size() && static_cast<unsigned char>(text[pos]) < 0x80)
        ++pos;
    return pos;
}

// Whether the bytes after `pattern` could join its end into a longer
// character: it ends in a lead byte and only continuation bytes after it,
// fewer than the lead announces ("a" + C3, or E3 81).
bool EndsInCutSequence(std::string_view pattern)
{
    for (std::size_t lead = pattern.size() > 3 ? pattern.size() - 3 : 0; lead < pattern.size(); ++lead) {
        const std::size_t announced = ContinuationBytesAnnounced(static_cast<unsigned char>(pattern[lead]));
        if (announced == 0 || lead + announced < pattern.size())
            continue;
        bool onlyContinuations = true;
        for (std::size_t i = lead + 1; i < pattern.size(); ++i)
            onlyContinuations = onlyContinuations && IsContinuationByte(static_cast<unsigned char>(pattern[i]));
        if (onlyContinuations)
            return true;
    }
    return false;
}

// Whether the characters of `text` from `pos` end exactly at `end`. A pattern
// that ends in a cut-off sequence ("a" + C3) must not match where the line
// holds the whole character ("a" + C3 A9).
bool EndsOnCharacterBoundary(std::string_view text, std::size_t pos, std::size_t end)
{
    while (pos < end)
        pos += CharLength(text, pos);
    return pos == end;
}

} // namespace

Result<Transcriber, TableError> Transcriber::FromTableFile(const std::filesystem::path& path)
{
    TableLoadResult loaded = LoadTableFile(path);
    if (!loaded)
        return loaded.Error();
    return Build(std::move(*loaded));
}

Result<Transcriber, TableError> Transcriber::Build(ReadingTable table)
{
    // The index numbers rules and lists candidates for at most 300 rules.
    if (table.rules.size() > ReadingTable::Capacity)
        return TableError{TableFailure::TooManyRules, ReadingTable::Capacity + 1, "more than 300 rules"};
    // Such a rule would never let the reading move on. Rule i stands on line i.
    for (std::size_t i = 0; i < table.rules.size(); ++i) {
        if (table.rules[i].Advance == 0)
            return TableError{TableFailure::InvalidContent, i + 1, "the advance is 0"};
    }
    return Transcriber(std::move(table));
}

Transcriber::Transcriber(ReadingTable table) : table_(std::move(table))
{
    rules_.reserve(table_.rules.size() + 0x80);
    for (const Ttable& rule : table_.rules)
        rules_.push_back(CompileRule(rule));
    AddPassThroughRules();
    IndexPositions();
}

Transcriber::CompiledRule Transcriber::CompileRule(const Ttable& rule)
{
    assert(rule.Advance != 0); // refused by Build
    CompiledRule compiled;
    const std::string& pattern = rule.Pattern;
    const std::size_t headBytes = std::min<std::size_t>(pattern.size(), 8);
    char head[8] = {};
    char mask[8] = {};
    std::memcpy(head, pattern.data(), headBytes);
    std::memset(mask, 0xFF, headBytes);
    std::memcpy(&compiled.head, head, sizeof head);
    std::memcpy(&compiled.headMask, mask, sizeof mask);
    compiled.patternOffset = static_cast<std::uint32_t>(patterns_.size());
    compiled.patternBytes = static_cast<std::uint32_t>(pattern.size());
    patterns_ += pattern;
    compiled.readingOffset = static_cast<std::uint32_t>(readings_.size());
    compiled.readingBytes = static_cast<std::uint32_t>(rule.Reading.size());
    readings_ += rule.Reading;
    rule.Reading.copy(compiled.readingStart, sizeof compiled.readingStart);

    if (rule.Advance < 0) {
        compiled.consumesAll = true;
    } else {
        // Where a pattern matches, the line's characters there are the
        // pattern's own, so the bytes of the first Advance of them can be
        // counted once here.
        const auto advance = static_cast<std::size_t>(rule.Advance);
        const std::size_t patternChars = CountChars(pattern);
        if (advance <= patternChars) {
            compiled.consumedBytes = static_cast<std::uint32_t>(SkipChars(pattern, 0, advance));
        } else {
            compiled.consumedBytes = compiled.patternBytes;
            compiled.extraChars = static_cast<std::uint32_t>(advance - patternChars);
        }
    }
    compiled.plain = !compiled.consumesAll && compiled.extraChars == 0 && compiled.readingBytes <= WideCopy;
    return compiled;
}

void Transcriber::AddPassThroughRules()
{
    // Where no rule can match and the character is ASCII, it passes through:
    // one more rule per byte, reading itself, taken the same way as real ones
    // so that letters and the spaces between them go down one path.
    for (unsigned byte = 0; byte < 0x80; ++byte) {
        CompiledRule itself;
        itself.readingStart[0] = static_cast<char>(byte);
        itself.readingBytes = 1;
        itself.consumedBytes = 1;
        itself.plain = true;
        rules_.push_back(itself);
    }
    readings_.append(WideCopy, '\0');
    stepBytes_ = WideCopy;
    for (const CompiledRule& rule : rules_) {
        stepBytes_ = std::max<std::size_t>(stepBytes_, rule.readingBytes);
        // A pattern is compared with the byte after it too; the characters
        // an Advance swallows beyond the pattern take four bytes at most.
        reachBytes_ = std::max<std::size_t>(
            {reachBytes_, rule.patternBytes + 1,
             std::size_t{rule.consumedBytes} + std::size_t{rule.extraChars} * MaxScalarBytes});
    }
    reachBytes_ += 2 * MaxScalarBytes;
}

void Transcriber::IndexPositions()
{
    std::vector<std::uint16_t> candidates;
    groups_.assign(256 * 256, PositionGroup());
    for (unsigned first = 0; first < 256; ++first) {
        // Most second bytes start no pattern's second byte: they share the
        // group of the first byte alone.
        const PositionGroup anySecond = GroupAt(first, -1, candidates);
        std::fill_n(groups_.begin() + first * 256, 256, anySecond);
        std::array<bool, 256> seen{};
        for (const Ttable& rule : table_.rules) {
            const std::string& pattern = rule.Pattern;
            if (pattern.size() >= 2 && static_cast<unsigned char>(pattern[0]) == first)
                seen[static_cast<unsigned char>(pattern[1])] = true;
        }
        for (unsigned second = 0; second < 256; ++second) {
            if (seen[second])
                groups_[first * 256 + second] = GroupAt(first, static_cast<int>(second), candidates);
        }
    }
}

void Transcriber::CollectCandidates(unsigned first, int second, std::vector<std::uint16_t>& candidates) const
{
    // In table order: every pattern that starts with `first` then `second`
    // (any second byte when it is -1), every one-byte pattern `first`, and
    // the first empty pattern (which matches anywhere and hides all that
    // follows it).
    candidates.clear();
    for (std::size_t i = 0; i < table_.rules.size(); ++i) {
        const std::string& pattern = table_.rules[i].Pattern;
        if (pattern.empty()) {
            candidates.push_back(static_cast<std::uint16_t>(i));
            break;
        }
        if (static_cast<unsigned char>(pattern[0]) != first)
            continue;
        if (pattern.size() == 1 || static_cast<unsigned char>(pattern[1]) == second)
            candidates.push_back(static_cast<std::uint16_t>(i));
    }
}

PositionGroup Transcriber::SureGroup(std::size_t rule) const
{
    const CompiledRule& compiled = rules_[rule];
    const auto number = static_cast<std::uint32_t>(rule);
    if (compiled.plain && compiled.consumedBytes < PositionGroup::PlainConsumedLimit)
        return PositionGroup::SurePlain(number, compiled.readingBytes, compiled.consumedBytes);
    return PositionGroup::Sure(number);
}

PositionGroup Transcriber::GroupAt(unsigned first, int second, std::vector<std::uint16_t>& candidates)
{
    CollectCandidates(first, second, candidates);
    if (candidates.empty() && first < 0x80)
        return SureGroup(table_.rules.size() + first); // its pass-through rule
    // A first candidate that the two bytes spell out whole, and that no
    // following byte can lengthen, matches without a look. (A second byte 0
    // may be the padding after the line's end, so it proves nothing.)
    if (!candidates.empty()) {
        const std::string& pattern = table_.rules[candidates.front()].Pattern;
        if ((pattern.size() <= 1 || (pattern.size() == 2 && second > 0)) && !EndsInCutSequence(pattern))
            return SureGroup(candidates.front());
    }
    const auto start = static_cast<std::uint32_t>(lists_.size());
    lists_.insert(lists_.end(), candidates.begin(), candidates.end());
    return PositionGroup::Candidates(start, static_cast<std::uint32_t>(candidates.size()));
}

template <typename StepRecorder, typename Spill>
std::string_view Transcriber::Transcribe(FoldedWindow& text, StepRecorder&& record, Spill&& spill,
                                         std::size_t unsure) const
{
    // The index, the rules and this thread's buffers are taken into locals:
    // the stores through `write` would otherwise make the compiler load them
    // again at every step, and each use of a thread-local object tests
    // whether it was made yet.
    ByteBuffer& out = reading;
    const bool spills = spill(std::string_view());
    const PositionGroup* const groups = groups_.data();
    const CompiledRule* const rules = rules_.data();
    const std::uint16_t* const lists = lists_.data();
    const char* const patterns = patterns_.data();
    const char* const readings = readings_.data();
    const std::size_t stepBytes = stepBytes_;
    const std::size_t reach = reachBytes_;

    // The folded bytes held: `rest`, `held` of them. Steps are taken from
    // positions below `size`: at the line's end, all but those in its last
    // `unsure` bytes; before it, those that leave `reach` bytes after them,
    // so that no step looks at or consumes bytes beyond the part (a pattern,
    // the byte after it, the characters an Advance swallows), and each sees
    // what it would in the whole line.
    const char* rest = nullptr;
    std::size_t held = 0;
    std::string_view restText;
    std::size_t size = 0;
    const auto see = [&] {
        rest = text.Data();
        held = text.Size();
        restText = std::string_view(rest, held);
        const std::size_t kept = text.AtLineEnd() ? unsure : reach;
        size = held > kept ? held - kept : 0;
    };
    see();

    // One step writes less than stepBytes bytes (wide copies included) and
    // consumes at least one byte of the line, so with room for n steps ahead
    // the next n bytes of the line need no check. A reading that can be
    // spilled needs room for a megabyte and the steps after it, not for the
    // whole line.
    const std::size_t wanted = text.AtLineEnd() ? 2 * held + ChunkSteps * stepBytes : SpillRoom;
    out.Reserve(spills ? std::min(wanted, SpillRoom) : wanted);
    char* const start = out.Data();
    char* write = start;
    char* end = start + out.Size();

    // The group of every position of a block, looked up before the block is
    // read: each lookup depends only on the line, so they follow one another
    // at full speed, where looking each up after the step before it would
    // wait for that step's rule at every position.
    std::array<PositionGroup, GroupBlock> ahead;
    std::size_t pos = 0;
    bool consumedAll = false;
    while (!consumedAll) {
        if (pos >= size) {
            if (text.AtLineEnd())
                break;
            text.DropFront(pos);
            pos = 0;
            see();
            continue;
        }
        auto room = static_cast<std::size_t>(end - write);
        if (room < ChunkSteps * stepBytes) {
            const auto at = static_cast<std::size_t>(write - out.Data());
            if (at >= SpillBytes && spill(std::string_view(out.Data(), at))) {
                write = out.Data();
                room = out.Size();
                continue;
            }
            out.Reserve(2 * out.Size(), at);
            write = out.Data() + at;
            end = out.Data() + out.Size();
            room = out.Size() - at;
        }
        const char* const base = out.Data();
        const std::size_t origin = text.Start();
        const std::size_t blockStart = pos;
        const std::size_t blockEnd = std::min({size, pos + room / stepBytes, pos + GroupBlock});
        for (std::size_t at = blockStart; at < blockEnd; ++at) {
            const auto first = static_cast<unsigned char>(rest[at]);
            const auto second = static_cast<unsigned char>(rest[at + 1]);
            ahead[at - blockStart] = groups[first * 256u + second];
        }
        while (pos < blockEnd) {
            const std::size_t stepPos = pos;
            char* const stepWrite = write;
            const PositionGroup group = ahead[pos - blockStart];
            if (group.IsSurePlain()) {
                std::memcpy(write, rules[group.Rule()].readingStart, WideCopy);
                write += group.ReadingBytes();
                pos += group.ConsumedBytes();
                record(origin + stepPos, origin + pos, static_cast<std::size_t>(stepWrite - base),
                       static_cast<std::size_t>(write - base));
                continue;
            }
            const CompiledRule* matched = nullptr;
            if (group.IsSure()) {
                matched = &rules[group.Rule()];
            } else {
                const std::uint16_t* candidate = lists + group.ListStart();
                const std::uint16_t* const candidatesEnd = candidate + group.ListLength();
                const std::size_t remaining = held - pos;
                const std::uint64_t head = Load8(rest + pos);
                for (; candidate != candidatesEnd; ++candidate) {
                    const CompiledRule& rule = rules[*candidate];
                    if (rule.patternBytes > remaining || (head & rule.headMask) != rule.head)
                        continue;
                    if (rule.patternBytes > 8
                        && std::memcmp(rest + pos + 8, patterns + rule.patternOffset + 8, rule.patternBytes - 8) != 0)
                        continue;
                    const std::size_t patternEnd = pos + rule.patternBytes;
                    if (IsContinuationByte(static_cast<unsigned char>(rest[patternEnd]))
                        && !EndsOnCharacterBoundary(restText, pos, patternEnd))
                        continue;
                    matched = &rule;
                    break;
                }
            }

            // Every other step is recorded at one place below, so that a
            // recorder is inlined here once rather than at every way out.
            if (matched == nullptr) {
                // The character passes through as it is.
                const auto first = static_cast<unsigned char>(rest[pos]);
                if (first < 0x80) {
                    *write++ = static_cast<char>(first);
                    ++pos;
                } else {
                    const std::size_t length = CharLength(restText, pos);
                    std::memcpy(write, rest + pos, 4);
                    write += length;
                    pos += length;
                }
            } else if (matched->plain) {
                std::memcpy(write, matched->readingStart, WideCopy);
                write += matched->readingBytes;
                pos += matched->consumedBytes;
            } else {
                if (matched->readingBytes <= WideCopy)
                    std::memcpy(write, matched->readingStart, WideCopy);
                else
                    std::memcpy(write, readings + matched->readingOffset, matched->readingBytes);
                write += matched->readingBytes;
                if (matched->consumesAll) {
                    // The rest of the line, folded or not yet, is read as
                    // nothing; `pos` past the block ends the loops.
                    pos = held;
                    consumedAll = true;
                } else {
                    pos += matched->consumedBytes;
                    if (matched->extraChars != 0)
                        pos = SkipChars(restText, pos, matched->extraChars);
                }
            }
            record(origin + stepPos, origin + pos, static_cast<std::size_t>(stepWrite - base),
                   static_cast<std::size_t>(write - base));
        }
    }
    return {out.Data(), static_cast<std::size_t>(write - out.Data())};
}

namespace {
constexpr auto NoRecord = [](std::size_t, std::size_t, std::size_t, std::size_t) {};
// Asked with an empty piece whether it would take one: it never does.
constexpr auto KeepWhole = [](std::string_view) { return false; };
} // namespace

void Transcriber::AppendReading(std::string_view line, std::string& out) const
{
    FoldedWindow text(line, folded, line.size());
    out.append(Transcribe(text, NoRecord, KeepWhole));
    ReleaseHugeBuffers();
}

bool Transcriber::WritePieces(std::string_view line, const std::function<bool(std::string_view)>& write,
                              std::size_t foldPartBytes) const
{
    // After a refused piece the rest of the line is still read (the loop has
    // no way out), but nothing more is written.
    bool written = true;
    const auto spill = [&](std::string_view made) {
        if (!made.empty() && written)
            written = write(made);
        return true;
    };
    FoldedWindow text(line, folded, foldPartBytes);
    const std::string_view rest = Transcribe(text, NoRecord, spill);
    if (written && !rest.empty())
        written = write(rest);
    ReleaseHugeBuffers();
    return written;
}

void Transcriber::Align(std::string_view line, AlignedReading& aligned, std::size_t unsure) const
{
    // Read in one part, the line stays folded whole in the window once it is
    // read: the steps, which come in bytes of the folded line, are placed in
    // the line from that fold, without folding it again.
    FoldedWindow text(line, folded, line.size());
    // The steps of the line before are written over as they come, and the
    // room grows in one place out of the loop: a push_back at every step,
    // which the compiler would not inline there, cost more than the step.
    std::vector<Step>& steps = aligned.steps;
    std::size_t count = 0;
    const auto grow = [&steps]() { steps.resize(steps.size() + std::max<std::size_t>(steps.size(), 64)); };
    const std::string_view made = Transcribe(
        text,
        [&](std::size_t foldedBegin, std::size_t foldedEnd, std::size_t readingBegin, std::size_t readingEnd) {
            if (count == steps.size()) [[unlikely]]
                grow();
            steps[count++] = {foldedBegin, foldedEnd, readingBegin, readingEnd};
        },
        KeepWhole, unsure);
    steps.resize(count);
    aligned.reading.assign(made);

    // Folding makes each character of the line, with the combining marks it
    // takes, one folded character, so walking both lines a character at a
    // time, as the steps come end to end, gives where each step stood in the
    // line as given.
    const std::string_view foldedText(text.Data(), text.Size());
    std::size_t foldedAt = 0;
    std::size_t lineAt = 0;
    // Up to this folded byte, the line's bytes from `lineAt` are ASCII
    // characters that take no mark: each is one folded byte, so the walk
    // there is a jump.
    std::size_t sameUntil = 0;
    // Where the folded byte `to` stood: the start of the character of the
    // line that holds it, or the end of the line at the end of the fold.
    const auto lineOffset = [&](std::size_t to) {
        if (to <= sameUntil) {
            if (to > foldedAt) {
                lineAt += to - foldedAt;
                foldedAt = to;
            }
            return to >= foldedText.size() ? line.size() : std::min(lineAt, line.size());
        }
        while (foldedAt < to) {
            const auto byte = static_cast<unsigned char>(foldedText[foldedAt]);
            const std::size_t length = byte < 0x80 ? 1 : CharLength(foldedText, foldedAt);
            if (foldedAt + length > to)
                break;
            foldedAt += length;
            if (lineAt < line.size())
                lineAt += static_cast<unsigned char>(line[lineAt]) < 0x80 && !IsCombiningMarkAt(line, lineAt + 1)
                              ? 1
                              : WrittenCharLength(line, lineAt);
        }
        // The last ASCII character before the next other byte may take a mark.
        const std::size_t other = FirstNonAscii(line, lineAt);
        sameUntil = other > lineAt + 1 ? foldedAt + (other - 1 - lineAt) : foldedAt;
        return to >= foldedText.size() ? line.size() : std::min(lineAt, line.size());
    };
    for (Step& step : steps) {
        step.lineBegin = lineOffset(step.lineBegin);
        step.lineEnd = lineOffset(step.lineEnd);
    }
    ReleaseHugeBuffers();
}

void Transcriber::AlignLine(std::string_view line, AlignedReading& aligned) const
{
    Align(line, aligned, 0);
}

Transcriber::AlignedReading Transcriber::AlignLine(std::string_view line) const
{
    AlignedReading aligned;
    AlignLine(line, aligned);
    return aligned;
}

bool Transcriber::AlignLineStart(std::string_view start, AlignedReading& aligned) const
{
    Align(start, aligned, reachBytes_);
    // Any other step that starts where it may ends before the unsure bytes.
    return !aligned.steps.empty() && aligned.steps.back().lineEnd == start.size();
}

std::string Transcriber::TranscribeLine(std::string_view line) const
{
    std::string out;
    out.reserve(2 * line.size() + WideCopy);
    AppendReading(line, out);
    return out;
}

} // namespace tasquelo
