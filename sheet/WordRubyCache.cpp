/*
 * Stores finished markup in slots whose offsets point into one shared byte buffer. A caller hashes
 * the key once, tries Find, and on an empty view gives the same hash to Keep. Find's view points
 * into that buffer, so a later Keep can invalidate it.
 */
#include "sheet/WordRubyCache.h"

#include <algorithm>
#include <cstring>

namespace tasquelo {

std::uint64_t WordRubyCache::Hash(std::string_view key)
{
    // Eight bytes at a time, each mixed in by a multiplication: keys are
    // short, and a hash of them is asked for every word of the page.
    constexpr std::uint64_t Mix = 0x9E3779B97F4A7C15u;
    std::uint64_t hash = key.size() * Mix;
    std::size_t pos = 0;
    for (; pos + 8 <= key.size(); pos += 8) {
        std::uint64_t bytes = 0;
        std::memcpy(&bytes, key.data() + pos, 8);
        hash = (hash ^ bytes) * Mix;
        hash ^= hash >> 29;
    }
    // An 11-byte key takes one full round, then its last 3 bytes here, padded with zeros.
    if (pos < key.size()) {
        std::uint64_t bytes = 0;
        std::memcpy(&bytes, key.data() + pos, key.size() - pos);
        hash = (hash ^ bytes) * Mix;
        hash ^= hash >> 29;
    }
    hash *= Mix;
    // Brings the high half down into the low bits, which pick the slot.
    return hash ^ (hash >> 32);
}

std::string_view WordRubyCache::Find(std::string_view key, std::uint64_t hash) const
{
    const Slot& slot = slots_[hash & (SlotCount - 1)];
    if (slot.markupBytes == 0 || slot.hash != hash || slot.keyBytes != key.size())
        return {};
    const char* kept = kept_.data() + slot.at;
    if (std::memcmp(kept, key.data(), key.size()) != 0)
        return {};
    return {kept + slot.keyBytes, slot.markupBytes};
}

void WordRubyCache::Keep(std::string_view key, std::uint64_t hash, std::string_view markup)
{
    // Empty markup would read as an empty slot; longer sizes would not fit the 16-bit fields.
    if (markup.empty() || key.size() > UINT16_MAX || markup.size() > UINT16_MAX)
        return;
    // Overwritten slots leave their bytes behind until this reset.
    if (kept_.size() + key.size() + markup.size() > MostKeptBytes) {
        kept_.clear();
        std::fill(slots_.begin(), slots_.end(), Slot{});
    }
    Slot& slot = slots_[hash & (SlotCount - 1)];
    slot.hash = hash;
    slot.at = static_cast<std::uint32_t>(kept_.size());
    slot.keyBytes = static_cast<std::uint16_t>(key.size());
    slot.markupBytes = static_cast<std::uint16_t>(markup.size());
    kept_.insert(kept_.end(), key.begin(), key.end());
    kept_.insert(kept_.end(), markup.begin(), markup.end());
}

} // namespace tasquelo
