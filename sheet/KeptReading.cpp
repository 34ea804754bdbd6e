/*
 * Compares a line with a reading gathered piece by piece, in bounded memory. Append keeps the
 * pieces as plain text until they would pass the limit, then feeds them to a running fingerprint
 * and stays in that mode until Clear. Is follows whichever mode Append left.
 */
#include "sheet/KeptReading.h"

namespace tasquelo {

namespace {

std::uint64_t Mix(std::uint64_t value)
{
    value ^= value >> 33;
    value *= 0xFF51AFD7ED558CCDu;
    value ^= value >> 33;
    value *= 0xC4CEB9FE1A85EC53u;
    return value ^ (value >> 33);
}

} // namespace

void KeptReading::Fingerprint::Add(std::string_view text)
{
    // Eight bytes at a time, whatever the pieces: the same bytes in other
    // pieces give the same fingerprint.
    const auto mixIn = [this](std::uint64_t word) {
        // Two lanes that mix each word differently, so that a collision in
        // one is not one in the other.
        low = Mix(low ^ word) + 0x9E3779B97F4A7C15u;
        high = (high ^ Mix(word + high)) * 0xD6E8FEB86659FD93u;
    };
    std::size_t pos = 0;
    // Fills the word an earlier piece left open: after 3 pending bytes, the next piece gives up to
    // 5 here. The loop below therefore starts on a multiple of eight with nothing pending, or has
    // no text left.
    for (; pos < text.size() && bytes % 8 != 0; ++pos, ++bytes) {
        pending |= std::uint64_t{static_cast<unsigned char>(text[pos])} << (8 * (bytes % 8));
        if ((bytes + 1) % 8 == 0) {
            mixIn(pending);
            pending = 0;
        }
    }
    for (; text.size() - pos >= 8; pos += 8, bytes += 8) {
        std::uint64_t word = 0;
        for (std::size_t i = 0; i < 8; ++i)
            word |= std::uint64_t{static_cast<unsigned char>(text[pos + i])} << (8 * i);
        mixIn(word);
    }
    for (; pos < text.size(); ++pos, ++bytes)
        pending |= std::uint64_t{static_cast<unsigned char>(text[pos])} << (8 * (bytes % 8));
}

std::pair<std::uint64_t, std::uint64_t> KeptReading::Fingerprint::Value() const
{
    // The length tells apart tails that pack to the same word, such as "a" and "a" followed by a
    // zero byte. The state stays as it was, so Add may go on afterwards.
    const std::uint64_t tail = pending ^ (std::uint64_t{bytes} << 3);
    return {Mix(low ^ tail), Mix(high + tail * 0x9E3779B97F4A7C15u)};
}

void KeptReading::Clear()
{
    whole_.clear();
    fingerprinted_ = false;
    fingerprint_ = Fingerprint();
}

void KeptReading::Append(std::string_view piece)
{
    if (!fingerprinted_ && whole_.size() + piece.size() <= MostKeptBytes) {
        whole_ += piece;
        return;
    }
    if (!fingerprinted_) {
        fingerprinted_ = true;
        // The kept text goes in before the new piece, since the fingerprint depends on byte order.
        // The swap then releases the buffer, which clear() need not do.
        fingerprint_.Add(whole_);
        std::string().swap(whole_);
    }
    fingerprint_.Add(piece);
}

bool KeptReading::Is(std::string_view line) const
{
    if (!fingerprinted_)
        return line == whole_;
    // Spares hashing a line that cannot match.
    if (line.size() != fingerprint_.bytes)
        return false;
    Fingerprint other;
    other.Add(line);
    return other.Value() == fingerprint_.Value();
}

} // namespace tasquelo
