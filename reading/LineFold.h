#pragma once

#include "base/ByteBuffer.h"

#include <cstddef>
#include <string_view>

namespace tasquelo {

// The line as the reading rules see it: every character, with the combining
// marks it takes (see ComposeCharacterAt), lower-cased and its acute vowel
// folded. Each character stays one character, and so does a character with
// the marks it takes.

// Zero bytes kept after a folded line, so that eight-byte loads and the look
// at the byte after a pattern never leave the buffer.
inline constexpr std::size_t FoldPadding = 16;

// How many bytes of `line` from `pos` become one character of the folded line:
// a character and the combining marks it takes.
std::size_t WrittenCharLength(std::string_view line, std::size_t pos);

// The folded line a part at a time, for a line too long to be held folded
// beside itself: a part of the folded line is held, from Start() on, and
// DropFront moves on to the rest.
class FoldedWindow {
public:
    // Folds the first part of `line` into `buffer`: its characters up to the
    // first one that begins `partBytes` (at least 1) or more after the start,
    // all of them when the line is no longer. Each later part is as long.
    FoldedWindow(std::string_view line, ByteBuffer& buffer, std::size_t partBytes);

    // The folded bytes held, followed by FoldPadding zero bytes.
    const char* Data() const { return buffer_.Data(); }
    std::size_t Size() const { return held_; }
    // Where Data() stands in the whole folded line.
    std::size_t Start() const { return start_; }
    // Whether the bytes held end where the folded line ends.
    bool AtLineEnd() const { return lineDone_ == line_.size(); }

    // Drops the first `bytes` held and folds the next part of the line after
    // those that remain. Only before the line's end.
    void DropFront(std::size_t bytes);

private:
    void FoldNextPart(std::size_t kept);

    std::string_view line_;
    ByteBuffer& buffer_;
    std::size_t partBytes_;
    std::size_t lineDone_ = 0; // bytes of the line folded so far
    std::size_t start_ = 0;
    std::size_t held_ = 0;
};

} // namespace tasquelo
