#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace tasquelo {

// The reading of the line above, made a piece at a time, for telling whether
// the next line is that reading (as the reading command writes it). A
// reading of up to a megabyte is kept whole and compared byte for byte; a
// longer one, which would otherwise cost the sheet of a long line more than
// the line itself, is kept as its length and a 128-bit fingerprint.
class KeptReading {
public:
    void Clear();
    void Append(std::string_view piece);
    // Whether `line` is the reading appended since the last Clear().
    bool Is(std::string_view line) const;

private:
    struct Fingerprint {
        std::uint64_t low = 0x243F6A8885A308D3u;
        std::uint64_t high = 0x13198A2E03707344u;
        std::uint64_t pending = 0; // up to seven bytes not mixed in yet
        std::size_t bytes = 0;     // every byte seen
        void Add(std::string_view bytes);
        std::pair<std::uint64_t, std::uint64_t> Value() const;
    };

    static constexpr std::size_t MostKeptBytes = std::size_t{1} << 20;
    std::string whole_;
    bool fingerprinted_ = false;
    Fingerprint fingerprint_;
};

} // namespace tasquelo
