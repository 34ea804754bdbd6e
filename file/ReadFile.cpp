#include "file/ReadFile.h"

#include "file/FileDescriptor.h"
#include "file/PathParts.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tasquelo {

SystemResult<std::size_t> ReadSome(int fd, char* buffer, std::size_t size)
{
    while (true) {
        const ssize_t got = ::read(fd, buffer, size);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno != EINTR)
            return SystemError{errno};
    }
}

IoResult<std::string> ReadRegularFile(const std::string& path, const ReadStop& stop)
{
    const auto failed = [&path](int code) { return IoError::FromErrno(IoAction::Read, path, code); };
    if (!IsWholePath(path))
        return failed(path.empty() ? ENOENT : EINVAL);
    // Not blocking: opening a FIFO for reading would wait for a writer. The
    // type is asked of the file opened, not of the name, which could change
    // in between.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file)
        return failed(errno);
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0)
        return failed(errno);
    if (!S_ISREG(info.st_mode))
        return IoError::NotRegular(IoAction::Read, path, info.st_mode);

    std::string bytes;
    // Room for the whole file at once when nothing may stop early: growing
    // the string as it fills would copy a big file several times. The size
    // is only a hint; the file is read to its end whatever it said.
    if (!stop && info.st_size > 0)
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    constexpr std::size_t PieceSize = std::size_t{1} << 16;
    char piece[PieceSize];
    while (true) {
        const SystemResult<std::size_t> got = ReadSome(file.Get(), piece, PieceSize);
        if (!got)
            return failed(got.Error().code);
        if (*got == 0)
            return bytes;
        const std::string_view read(piece, *got);
        const std::size_t end = stop ? stop(read) : std::string_view::npos;
        bytes.append(read.substr(0, end));
        if (end != std::string_view::npos)
            return bytes;
    }
}

} // namespace tasquelo
