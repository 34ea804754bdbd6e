#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tasquelo {

// The finished ruby of words met before, by a key that holds everything the
// markup is made from (see the study sheet's WordRubyKey): a text repeats its
// words, and their syllables, stress and escaping are most of a page's cost.
//
// A word has one place, picked by its key's hash, and a new word takes the
// place of the one there: a lookup costs one slot and one comparison, which
// a text of ever new words must pay for every word. Keys and markup are kept
// end to end in one buffer, emptied with the slots when it is full.
class WordRubyCache {
public:
    // The markup kept for `key`, whose Hash is `hash`, or an empty view.
    std::string_view Find(std::string_view key, std::uint64_t hash) const;
    void Keep(std::string_view key, std::uint64_t hash, std::string_view markup);
    // Asked once for a word, for its lookup and, when it was not kept, for
    // keeping it.
    static std::uint64_t Hash(std::string_view key);

private:
    struct Slot {
        std::uint64_t hash = 0;
        std::uint32_t at = 0; // where the key starts in kept_; the markup follows it
        std::uint16_t keyBytes = 0;
        std::uint16_t markupBytes = 0; // 0: an empty slot
    };

    // Small enough to stay in the processor's caches: on a text of ever new
    // words, a larger table (64k slots, 16 MB) made a lookup wait on memory
    // and the page slower than without any.
    static constexpr std::size_t SlotCount = std::size_t{1} << 13;
    static constexpr std::size_t MostKeptBytes = std::size_t{1} << 21;
    std::vector<Slot> slots_ = std::vector<Slot>(SlotCount);
    std::vector<char> kept_;
};

} // namespace tasquelo
