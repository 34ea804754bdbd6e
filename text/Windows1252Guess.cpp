#include "text/Windows1252Guess.h"

#include "text/Utf8Bom.h"
#include "text/Utf8Char.h"

namespace tasquelo {

namespace {

constexpr unsigned char FirstHighByte = 0xA0;

// Whether `tail`, a lead byte and what follows it up to the end of the
// bytes, may be a sequence that the next piece completes.
bool MayBeCutSequence(std::string_view tail)
{
    const std::size_t wanted = ContinuationBytesAnnounced(static_cast<unsigned char>(tail[0]));
    if (wanted == 0 || tail.size() > wanted)
        return false;
    for (std::size_t i = 1; i < tail.size(); ++i) {
        if (!IsContinuationByte(static_cast<unsigned char>(tail[i])))
            return false;
    }
    return true;
}

} // namespace

void Windows1252Guess::Feed(std::string_view piece)
{
    if (sawMultiByte_)
        return; // nothing can change the answer now
    std::string joined;
    if (!pending_.empty()) {
        joined = pending_ + std::string(piece);
        piece = joined;
        pending_.clear();
    }
    std::size_t pos = 0;
    while (pos < piece.size()) {
        const auto byte = static_cast<unsigned char>(piece[pos]);
        if (byte < 0x80) {
            ++pos;
            continue;
        }
        char32_t scalar = 0;
        const std::size_t length = WellFormedPrefix(piece.substr(pos), scalar);
        if (length > 1) {
            const bool mark = fed_ + pos == 0 && StartsWithBom(piece);
            if (!mark) {
                sawMultiByte_ = true;
                return;
            }
            pos += length;
            continue;
        }
        if (MayBeCutSequence(piece.substr(pos))) {
            pending_ = piece.substr(pos);
            break;
        }
        if (byte >= FirstHighByte)
            sawHighByte_ = true;
        ++pos;
    }
    fed_ += piece.size() - pending_.size();
}

bool Windows1252Guess::LooksLikeWindows1252() const
{
    // A sequence that the file's end cut off holds a lead byte C0 or above.
    return !sawMultiByte_ && (sawHighByte_ || !pending_.empty());
}

} // namespace tasquelo
