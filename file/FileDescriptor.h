#pragma once

#include "file/IoResult.h"

#include <unistd.h>
#include <utility>

namespace tasquelo {

// An open file descriptor, closed when it goes out of scope; -1 holds none.
// It moves, so that a function can open a file and hand it on.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { Reset(); }
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept
    {
        if (this != &other)
            Reset(std::exchange(other.fd_, -1));
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }
    explicit operator bool() const { return IsOpen(); }

    // Closes the descriptor held, and holds `fd` instead.
    void Reset(int fd = -1)
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }
    // Closes the descriptor now, saying whether the system took it: the last
    // chance for some file systems to report a failed write.
    SystemResult<> Close()
    {
        if (fd_ >= 0 && ::close(std::exchange(fd_, -1)) != 0)
            return SystemError{errno};
        return {};
    }
    // Gives the descriptor up without closing it.
    int Release() { return std::exchange(fd_, -1); }

private:
    int fd_ = -1;
};

} // namespace tasquelo
