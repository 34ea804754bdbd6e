#include "reading/LineFold.h"

#include "reading/StripAccents.h"
#include "text/CombiningMarks.h"
#include "text/LowerCase.h"
#include "text/Utf8Char.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace tasquelo {

namespace {

constexpr std::uint64_t EachByte = 0x0101010101010101;
constexpr std::uint64_t HighBits = EachByte * 0x80;
// No character more than doubles (two bytes can become four at most), and
// the last character of a part, which may begin just before its end, adds
// at most this many more.
constexpr std::size_t PartSlack = 16;

std::uint64_t Load8(const char* bytes)
{
    std::uint64_t value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

struct FoldedCharacter {
    char bytes[4];
    std::uint8_t length; // CombiningMark for the marks of U+0300-U+036F
};

constexpr std::uint8_t CombiningMark = 0;

// Every two-byte character (lead C0-DF), lower-cased by ICU and folded, so the
// common accented letters cost one lookup. Indexed by the lead's low five bits
// and the continuation's low six.
const std::array<FoldedCharacter, 2048>& TwoByteFolds()
{
    static const auto folds = [] {
        std::array<FoldedCharacter, 2048> table{};
        for (unsigned lead = 0xC0; lead <= 0xDF; ++lead) {
            for (unsigned continuation = 0x80; continuation <= 0xBF; ++continuation) {
                const char character[2] = {static_cast<char>(lead), static_cast<char>(continuation)};
                FoldedCharacter& folded = table[((lead & 0x1F) << 6) | (continuation & 0x3F)];
                const std::size_t length = LowerCaseCharacter(std::string_view(character, 2), folded.bytes);
                folded.length = static_cast<std::uint8_t>(FoldAcuteVowel(folded.bytes, length));
                if (IsCombiningMarkAt(std::string_view(character, 2), 0))
                    folded.length = CombiningMark;
            }
        }
        return table;
    }();
    return folds;
}

// What a part of the line became: the line's bytes folded up to `lineEnd`,
// written as `bytes` bytes.
struct FoldedPart {
    std::size_t lineEnd = 0;
    std::size_t bytes = 0;
};

// FoldPart for a part that holds a combining mark: every character first
// takes the marks that compose with it, so that "o" U+0301 folds as "ó" does.
// Composing never lengthens the bytes, so the fold still at most doubles them.
FoldedPart FoldComposedPart(std::string_view line, std::size_t from, std::size_t until, char* const start)
{
    char* out = start;
    std::size_t pos = from;
    while (pos < until) {
        // Even here most characters have no mark after them: they fold alone.
        const auto byte = static_cast<unsigned char>(line[pos]);
        const std::size_t length = byte < 0x80 ? 1 : CharLength(line, pos);
        if (!IsCombiningMarkAt(line, pos + length)) {
            if (byte < 0x80)
                *out++ = static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte);
            else
                out += FoldAcuteVowel(out, LowerCaseCharacter(line.substr(pos, length), out));
            pos += length;
            continue;
        }
        char composed[MaxScalarBytes];
        const ComposedCharacter character = ComposeCharacterAt(line, pos, composed);
        out += FoldAcuteVowel(out, LowerCaseCharacter(std::string_view(composed, character.bytes), out));
        pos += character.writtenBytes;
    }
    return {pos, static_cast<std::size_t>(out - start)};
}

// Folds the characters of `line` from `from` (where a character, with the
// marks it takes, begins) up to the first one that begins at `until` (at
// most line.size()) or after it, writing them to `start`, which has room for
// 2 * (until - from) + PartSlack bytes. The whole line is at hand, so a
// character or its marks are never cut where a part ends.
FoldedPart FoldPart(std::string_view line, std::size_t from, std::size_t until, char* const start)
{
    const auto& twoByteFolds = TwoByteFolds();
    char* out = start;
    std::size_t pos = from;
    while (pos < until) {
        // Eight bytes at a time while they are ASCII: add 0x20 to every byte
        // from 'A' to 'Z'. A byte from 0x80 up may carry into the bytes after
        // it, but those are not kept: only the ASCII bytes before it are.
        if (line.size() - pos >= 8) {
            const std::uint64_t bytes = Load8(line.data() + pos);
            const std::uint64_t fromA = bytes + EachByte * (0x80 - 'A');
            const std::uint64_t pastZ = bytes + EachByte * (0x80 - 'Z' - 1);
            const std::uint64_t upper = fromA & ~pastZ & HighBits;
            const std::uint64_t lower = bytes | (upper >> 2);
            std::memcpy(out, &lower, sizeof lower);
            const std::uint64_t high = bytes & HighBits;
            if (high == 0) {
                out += 8;
                pos += 8;
                continue;
            }
            if constexpr (std::endian::native == std::endian::little) {
                const auto ascii = static_cast<std::size_t>(std::countr_zero(high) / 8);
                out += ascii;
                pos += ascii;
            }
        }
        const auto byte = static_cast<unsigned char>(line[pos]);
        if (byte < 0x80) {
            *out++ = static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte);
            ++pos;
            continue;
        }
        const std::size_t length = CharLength(line, pos);
        if (length == 2) {
            const FoldedCharacter& folded =
                twoByteFolds[((byte & 0x1Fu) << 6) | (static_cast<unsigned char>(line[pos + 1]) & 0x3Fu)];
            // Combining marks are rare in Spanish text, and the letter before
            // the mark is already written: the part starts again on the slow
            // path, so that only parts with marks pay for composing.
            if (folded.length == CombiningMark) [[unlikely]]
                return FoldComposedPart(line, from, until, start);
            std::memcpy(out, folded.bytes, sizeof folded.bytes);
            out += folded.length;
        } else if (length == 3 && byte >= 0xE3 && byte <= 0xE9) {
            // U+3000-U+9FFF (kana, CJK) have no case: no need to ask ICU.
            std::memcpy(out, line.data() + pos, 3);
            out += 3;
        } else {
            out += FoldAcuteVowel(out, LowerCaseCharacter(line.substr(pos, length), out));
        }
        pos += length;
    }
    // The character before `pos` was folded alone, though it may take the
    // marks after it.
    if (IsCombiningMarkAt(line, pos)) [[unlikely]]
        return FoldComposedPart(line, from, until, start);
    return {pos, static_cast<std::size_t>(out - start)};
}

} // namespace

std::size_t WrittenCharLength(std::string_view line, std::size_t pos)
{
    const std::size_t length = CharLength(line, pos);
    if (!IsCombiningMarkAt(line, pos + length))
        return length;
    char composed[MaxScalarBytes];
    return ComposeCharacterAt(line, pos, composed).writtenBytes;
}

FoldedWindow::FoldedWindow(std::string_view line, ByteBuffer& buffer, std::size_t partBytes)
    : line_(line)
    , buffer_(buffer)
    , partBytes_(std::clamp<std::size_t>(partBytes, 1, std::max<std::size_t>(line.size(), 1)))
{
    FoldNextPart(0);
}

void FoldedWindow::DropFront(std::size_t bytes)
{
    const std::size_t kept = held_ - bytes;
    std::memmove(buffer_.Data(), buffer_.Data() + bytes, kept);
    start_ += bytes;
    FoldNextPart(kept);
}

void FoldedWindow::FoldNextPart(std::size_t kept)
{
    const std::size_t until = line_.size() - lineDone_ > partBytes_ ? lineDone_ + partBytes_ : line_.size();
    buffer_.Reserve(kept + 2 * (until - lineDone_) + PartSlack + FoldPadding, kept);
    const FoldedPart part = FoldPart(line_, lineDone_, until, buffer_.Data() + kept);
    lineDone_ = part.lineEnd;
    held_ = kept + part.bytes;
    std::memset(buffer_.Data() + held_, 0, FoldPadding);
}

} // namespace tasquelo
