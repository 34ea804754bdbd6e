/*
 * Copies text without its CRs, finding each with memchr and moving the run before it in one go.
 */
#include "cli/LfLineEnds.h"

#include <cstring>

namespace tasquelo {

void AssignWithLfLineEnds(std::string_view piece, std::string& out)
{
    // The runs between CRs are whole lines: copied whole, not byte by byte.
    out.resize(piece.size());
    char* write = out.data();
    const char* at = piece.data();
    const char* const end = at + piece.size();
    while (at != end) {
        const auto* cr = static_cast<const char*>(std::memchr(at, '\r', static_cast<std::size_t>(end - at)));
        const char* const runEnd = cr == nullptr ? end : cr;
        const auto run = static_cast<std::size_t>(runEnd - at);
        std::memcpy(write, at, run);
        write += run;
        // Only the CR is skipped; the LF starts the next run. "ab\r\ncd" is copied as "ab" and
        // "\ncd", and out then shrinks from 6 bytes to 5.
        at = cr == nullptr ? end : cr + 1;
    }
    out.resize(static_cast<std::size_t>(write - out.data()));
}

std::string WithLfLineEnds(std::string_view piece)
{
    std::string lf;
    AssignWithLfLineEnds(piece, lf);
    return lf;
}

} // namespace tasquelo
