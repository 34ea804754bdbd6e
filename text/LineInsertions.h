#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tasquelo {

// New lines to put between the lines of a text (CR LF line breaks), each
// after a line of the text as it stands, the lines counted from 0. Putting in
// lines rather than rewriting the whole text leaves every line already there
// untouched, which lets an editor record the change as additions alone.
class LineInsertions {
public:
    // Starts a new line after line `after` of the text, below any line added
    // after it before; `after` never goes down from one call to the next. The
    // new line's bytes (no CR or LF) are appended to the string returned,
    // until the next call.
    std::string& AddLineAfter(std::size_t after)
    {
        lines_.append("\r\n");
        after_.push_back(after);
        return lines_;
    }

    // Room for `lines` new lines of `bytes` bytes in all.
    void Reserve(std::size_t lines, std::size_t bytes)
    {
        after_.reserve(lines);
        lines_.reserve(bytes + 2 * lines);
    }

    bool Empty() const { return after_.empty(); }
    std::size_t LineCount() const { return after_.size(); }
    // The line of the text that new line `i` goes after.
    std::size_t After(std::size_t i) const { return after_[i]; }
    // Every new line, each after a CR LF: the bytes to put in after a line
    // are the new lines that go after it, joined, just as they stand here.
    std::string_view Text() const { return lines_; }

private:
    std::string lines_;
    std::vector<std::size_t> after_;
};

} // namespace tasquelo
