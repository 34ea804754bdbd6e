#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace tasquelo {

// INPUT, or standard input, read with plain read(2): each read gives back
// what is there at once, so a line typed at a terminal goes on its way and a
// single Ctrl+D at the start of a line (a read of nothing) ends the input.
class InputFile {
public:
    // Opens `path`, or takes standard input when there is none; a closed
    // standard input fails as such. On failure, Failure() says why.
    InputFile(const std::optional<std::string>& path, bool standardInputClosed);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    // Up to `size` bytes into `buffer`: how many, 0 at the end, or -1 on
    // failure.
    std::ptrdiff_t Read(char* buffer, std::size_t size);
    // "cannot read NAME: REASON", after a failure.
    std::string Failure() const;

private:
    std::string name_;
    int fd_ = -1;
    bool owned_ = false;
    int error_ = 0;
};

} // namespace tasquelo
