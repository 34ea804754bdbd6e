/*
 * Walks a byte view line by line without copying: each line returned is a slice of the caller's
 * bytes, which must outlive it.
 */
#include "text/LineReader.h"

#include "text/LineBreaks.h"

namespace tasquelo {

namespace {
constexpr char EndOfFileByte = '\x1A';
}

LineReader::LineReader(std::string_view bytes) : data_(bytes.substr(0, bytes.find(EndOfFileByte))) {}

std::string_view LineReader::ReadLine()
{
    if (AtEnd())
        return {};
    const std::size_t start = pos_;
    const std::size_t end = FindLineBreak(data_, start);
    if (end == std::string_view::npos) {
        pos_ = data_.size();
        return data_.substr(start);
    }
    pos_ = end + 1;
    // The CR may be the last byte, so the bound is tested first. In "a\r\nb" the first line ends
    // at 1 and the next starts at 3.
    if (data_[end] == '\r' && pos_ < data_.size() && data_[pos_] == '\n')
        ++pos_;
    return data_.substr(start, end - start);
}

} // namespace tasquelo
