#pragma once

#include "base/ByteBuffer.h"
#include "base/Result.h"

#include <cstddef>
#include <cstring>
#include <string_view>

namespace tasquelo {

// Where the bytes of `data` can be cut so that every line before the cut is
// complete: just after its last line end whose end is certain (a CR as the
// last byte may still be followed by an LF), or at 0 when there is none.
// Only the bytes from `from` on are looked at: those before it hold no line
// end, so a line longer than a chunk is searched once, not once per chunk.
std::size_t AfterLastSureLineEnd(std::string_view data, std::size_t from);

// Reads a file through `read(buffer, size)`, which puts up to `size` bytes at
// `buffer` and gives a Result<std::size_t, E>: how many, 0 at the end of the
// file, or why it failed; it is asked for `chunkBytes` at a time. Hands
// `take(lines)`, which gives a Result<void, E>, the file's bytes in
// consecutive runs of whole lines, each ending where a line ends (or where
// the file ends), so that a LineReader over each run gives the lines a
// LineReader over the whole file gives; a byte 26 ends the file. Only a line
// longer than a chunk is ever held whole. Returns the first failure of
// `read` or `take`, which is the last call made.
template <typename Read, typename Take>
auto ForEachRunOfLines(Read&& read, Take&& take, std::size_t chunkBytes) -> decltype(take(std::string_view()))
{
    // The first `kept` bytes of `buffer` were read but not taken yet: at most
    // a part of a line. The buffer grows only for a line longer than a chunk.
    ByteBuffer buffer;
    std::size_t kept = 0;
    bool atEnd = false;
    while (!atEnd) {
        buffer.Reserve(kept + chunkBytes, kept);
        const auto got = read(buffer.Data() + kept, chunkBytes);
        if (!got)
            return got.Error();
        std::string_view data(buffer.Data(), kept + *got);
        atEnd = *got == 0;
        // A byte 26 ends the file: nothing after it is read.
        const std::size_t endOfFile = data.find('\x1A', kept);
        if (endOfFile != std::string_view::npos) {
            data = data.substr(0, endOfFile);
            atEnd = true;
        }
        // The kept bytes hold no line end, but a CR as their last byte may
        // now be followed by another byte.
        const std::size_t cut = atEnd ? data.size() : AfterLastSureLineEnd(data, kept > 0 ? kept - 1 : 0);
        if (auto taken = take(data.substr(0, cut)); !taken)
            return taken;
        kept = data.size() - cut;
        if (cut > 0)
            std::memmove(buffer.Data(), buffer.Data() + cut, kept);
    }
    return {};
}

} // namespace tasquelo
