#pragma once

#include "file/IoResult.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

namespace tasquelo {

// INPUT, or standard input, read with plain read(2): each read gives back
// what is there at once, so a line typed at a terminal goes on its way and a
// single Ctrl+D at the start of a line (a read of nothing) ends the input.
class InputFile {
public:
    // Opens `path`, or takes standard input when there is none; a closed
    // standard input fails as such.
    static IoResult<InputFile> Open(const std::optional<std::string>& path, bool standardInputClosed);
    ~InputFile();
    InputFile(InputFile&& other) noexcept;
    InputFile& operator=(InputFile&&) = delete;

    // Up to `size` bytes into `buffer`: how many, 0 at the end.
    IoResult<std::size_t> Read(char* buffer, std::size_t size);

private:
    InputFile(std::string name, int fd, bool owned) : name_(std::move(name)), fd_(fd), owned_(owned) {}

    std::string name_;
    int fd_ = -1;
    bool owned_ = false;
};

} // namespace tasquelo
