#pragma once

#include "text/LineBreaks.h"
#include "text/LineInsertions.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace tasquelo::test {

// `text` (CR LF line breaks only) with `insertions` put in; an insertion
// after a line the text does not have goes at its end. What the window's
// editor does with the insertions, in plain strings: the fake editor's
// insertion, and the tests' account of what the reading command adds.
inline std::string InsertLines(std::string_view text, const LineInsertions& insertions)
{
    const std::string_view added = insertions.Text();
    std::string out;
    out.reserve(text.size() + added.size());
    std::size_t copied = 0; // bytes of `text` in `out`
    std::size_t line = 0;   // the line that starts at `lineStart`
    std::size_t lineStart = 0;
    std::size_t addedStart = 0; // the CR LF before new line `next`
    std::size_t next = 0;
    while (next < insertions.LineCount()) {
        const std::size_t after = insertions.After(next);
        while (line < after && lineStart < text.size()) {
            const std::size_t end = text.find(CrLf, lineStart);
            lineStart = end == std::string_view::npos ? text.size() : end + CrLf.size();
            ++line;
        }
        const std::size_t lineEnd = std::min(text.find(CrLf, lineStart), text.size());
        out.append(text.substr(copied, lineEnd - copied));
        copied = lineEnd;
        std::size_t addedEnd = addedStart;
        for (; next < insertions.LineCount() && insertions.After(next) == after; ++next)
            addedEnd = std::min(added.find(CrLf, addedEnd + CrLf.size()), added.size());
        out.append(added.substr(addedStart, addedEnd - addedStart));
        addedStart = addedEnd;
    }
    out.append(text.substr(copied));
    return out;
}

} // namespace tasquelo::test
