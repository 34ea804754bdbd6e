#pragma once

#include <cassert>
#include <cstdint>

namespace tasquelo {

// What the transcriber knows from the two bytes at a position, before it looks
// any further: either one rule that surely matches there, or the list of rules
// that may. The index holds one for each of the 65536 byte pairs, so it is one
// 32-bit word, and the usual case (a plain rule that surely matches) is told by
// one test and carries what the rule writes and consumes: the next position is
// known without waiting for the rule itself to be loaded.
class PositionGroup {
public:
    // Rules are numbered below 2^16; a list starts below 2^21 in the list
    // pool and holds below 2^10 rules; a plain sure rule writes at most 31
    // bytes and consumes at most 7.
    static constexpr std::uint32_t RuleLimit = 1u << 16;
    static constexpr std::uint32_t ListStartLimit = 1u << 21;
    static constexpr std::uint32_t ListLengthLimit = 1u << 10;
    static constexpr std::uint32_t PlainReadingLimit = 1u << 5;
    static constexpr std::uint32_t PlainConsumedLimit = 1u << 3;

    constexpr PositionGroup() = default;

    // The rule `rule` matches at every position that starts with these bytes.
    static constexpr PositionGroup Sure(std::uint32_t rule)
    {
        assert(rule < RuleLimit);
        return PositionGroup(SureBit | rule);
    }

    // The same for a plain rule that writes `readingBytes` and consumes
    // `consumedBytes` of the line.
    static constexpr PositionGroup SurePlain(std::uint32_t rule, std::uint32_t readingBytes,
                                             std::uint32_t consumedBytes)
    {
        assert(rule < RuleLimit && readingBytes < PlainReadingLimit && consumedBytes < PlainConsumedLimit);
        return PositionGroup(SureBit | PlainBit | rule | readingBytes << ReadingShift | consumedBytes << ConsumedShift);
    }

    // The rules listed at `start` in the list pool, `length` of them, may match.
    static constexpr PositionGroup Candidates(std::uint32_t start, std::uint32_t length)
    {
        assert(start < ListStartLimit && length < ListLengthLimit);
        return PositionGroup(start << ListStartShift | length);
    }

    constexpr bool IsSure() const { return (word_ & SureBit) != 0; }
    constexpr bool IsSurePlain() const { return (word_ & (SureBit | PlainBit)) == (SureBit | PlainBit); }

    // For a sure group.
    constexpr std::uint32_t Rule() const { return word_ & (RuleLimit - 1); }
    // For a sure plain group.
    constexpr std::uint32_t ReadingBytes() const { return (word_ >> ReadingShift) & (PlainReadingLimit - 1); }
    constexpr std::uint32_t ConsumedBytes() const { return (word_ >> ConsumedShift) & (PlainConsumedLimit - 1); }

    // For a group of candidates.
    constexpr std::uint32_t ListStart() const { return word_ >> ListStartShift; }
    constexpr std::uint32_t ListLength() const { return word_ & (ListLengthLimit - 1); }

private:
    // Sure:       1 P . . . C C C R R R R R [rule: 16 bits]
    // Candidates: 0 [start: 21 bits]        [length: 10 bits]
    static constexpr std::uint32_t SureBit = 1u << 31;
    static constexpr std::uint32_t PlainBit = 1u << 30;
    static constexpr unsigned ReadingShift = 16;
    static constexpr unsigned ConsumedShift = 21;
    static constexpr unsigned ListStartShift = 10;
    static_assert(ConsumedShift + 3 <= 30 && ReadingShift + 5 <= ConsumedShift);
    static_assert(ListStartShift + 21 == 31 && (ListLengthLimit - 1) < (1u << ListStartShift));

    constexpr explicit PositionGroup(std::uint32_t word) : word_(word) {}

    std::uint32_t word_ = 0;
};

static_assert(sizeof(PositionGroup) == sizeof(std::uint32_t));

} // namespace tasquelo
