#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tasquelo {

// The finished ruby of words met before, by a key that holds everything the
// markup is made from (see the study sheet's WordRubyKey): a text repeats its
// words, and their syllables, stress and escaping are most of a page's cost.
// Holds at most `capacity` words and starts again empty when full, so that a
// long text of ever new words costs no more than a bounded table.
class WordRubyCache {
public:
    explicit WordRubyCache(std::size_t capacity = std::size_t{1} << 15) : capacity_(capacity) {}

    // The markup kept for `key`, or null.
    const std::string* Find(std::string_view key) const
    {
        const auto found = markup_.find(key);
        return found == markup_.end() ? nullptr : &found->second;
    }

    void Keep(std::string_view key, std::string_view markup)
    {
        if (markup_.size() >= capacity_)
            markup_.clear();
        markup_.emplace(key, markup);
    }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };

    std::size_t capacity_;
    std::unordered_map<std::string, std::string, Hash, std::equal_to<>> markup_;
};

} // namespace tasquelo
