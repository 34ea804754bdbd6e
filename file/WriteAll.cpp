/*
 * Both loops cut the bytes written off the front of the view until none remain, so empty input
 * succeeds without a system call.
 */
#include "file/WriteAll.h"

#include <cerrno>
#include <unistd.h>

namespace tasquelo {

SystemResult<> WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            // Bytes from earlier passes stay written; the error carries no count.
            return SystemError{errno};
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

SystemResult<> WriteAllAt(int fd, std::string_view bytes, off_t offset)
{
    while (!bytes.empty()) {
        const ssize_t written = ::pwrite(fd, bytes.data(), bytes.size(), offset);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return SystemError{errno};
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
        // pwrite moves no file position: after 3 of 10 bytes at 100, the other 7 must go to 103.
        offset += written;
    }
    return {};
}

} // namespace tasquelo
