#pragma once

#include <string_view>

namespace tasquelo {

// Reads a file's bytes as lines, the way both the rule table and documents are
// read: a line ends at CR LF, at a lone LF or at a lone CR (LF then CR is two
// line ends); the line end is not part of the line. A byte 26 (Ctrl-Z) ends the
// file. A line break after the last line does not start another line, but each
// further one gives an empty line. Reading at the end gives an empty line.
class LineReader {
public:
    explicit LineReader(std::string_view bytes);

    bool AtEnd() const { return pos_ >= data_.size(); }
    std::string_view ReadLine();

private:
    std::string_view data_; // cut at the first byte 26
    std::size_t pos_ = 0;
};

} // namespace tasquelo
