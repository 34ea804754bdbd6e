#include "text/LinesInChunks.h"

#include "base/ByteBuffer.h"

#include <cstring>

namespace tasquelo {

namespace {

// Where the bytes of `data` can be cut so that every line before the cut is
// complete: just after its last line end whose end is certain (a CR as the
// last byte may still be followed by an LF), or at 0 when there is none.
// Only the bytes from `from` on are looked at: those before it hold no line
// end, so a line longer than a chunk is searched once, not once per chunk.
std::size_t AfterLastSureLineEnd(std::string_view data, std::size_t from)
{
    std::size_t pos = data.size();
    while (pos > from) {
        --pos;
        if (data[pos] == '\n' || (data[pos] == '\r' && pos + 1 < data.size()))
            return pos + 1;
    }
    return 0;
}

} // namespace

bool ForEachRunOfLines(const std::function<std::ptrdiff_t(char*, std::size_t)>& read,
                       const std::function<bool(std::string_view)>& take, std::size_t chunkBytes)
{
    // The first `kept` bytes of `buffer` were read but not taken yet: at most
    // a part of a line. The buffer grows only for a line longer than a chunk.
    ByteBuffer buffer;
    std::size_t kept = 0;
    bool atEnd = false;
    while (!atEnd) {
        buffer.Reserve(kept + chunkBytes, kept);
        const std::ptrdiff_t got = read(buffer.Data() + kept, chunkBytes);
        if (got < 0)
            return false;
        std::string_view data(buffer.Data(), kept + static_cast<std::size_t>(got));
        atEnd = got == 0;
        // A byte 26 ends the file: nothing after it is read.
        const std::size_t endOfFile = data.find('\x1A', kept);
        if (endOfFile != std::string_view::npos) {
            data = data.substr(0, endOfFile);
            atEnd = true;
        }
        // The kept bytes hold no line end, but a CR as their last byte may
        // now be followed by another byte.
        const std::size_t cut = atEnd ? data.size() : AfterLastSureLineEnd(data, kept > 0 ? kept - 1 : 0);
        if (!take(data.substr(0, cut)))
            return false;
        kept = data.size() - cut;
        if (cut > 0)
            std::memmove(buffer.Data(), buffer.Data() + cut, kept);
    }
    return true;
}

} // namespace tasquelo
