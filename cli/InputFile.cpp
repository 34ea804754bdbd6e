#include "cli/InputFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace tasquelo {

InputFile::InputFile(const std::optional<std::string>& path, bool standardInputClosed)
    : name_(path.value_or("standard input"))
{
    if (!path) {
        if (standardInputClosed)
            error_ = EBADF;
        else
            fd_ = 0;
        return;
    }
    fd_ = ::open(path->c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0)
        error_ = errno;
    owned_ = fd_ >= 0;
}

InputFile::~InputFile()
{
    if (owned_)
        ::close(fd_);
}

std::ptrdiff_t InputFile::Read(char* buffer, std::size_t size)
{
    if (fd_ < 0)
        return -1;
    while (true) {
        const ssize_t got = ::read(fd_, buffer, size);
        if (got >= 0)
            return got;
        // A directory opens fine and fails here (EISDIR).
        if (errno != EINTR) {
            error_ = errno;
            return -1;
        }
    }
}

std::string InputFile::Failure() const
{
    return "cannot read " + name_ + ": " + std::strerror(error_);
}

} // namespace tasquelo
