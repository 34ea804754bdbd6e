/*
 * Opens the text to read and hands it out through ReadSome, with system failures turned into an
 * IoError that carries the input's name. A descriptor opened from a path belongs to the object;
 * descriptor 0 is borrowed and left open.
 */
#include "cli/InputFile.h"

#include "file/ReadFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace tasquelo {

IoResult<InputFile> InputFile::Open(const std::optional<std::string>& path, bool standardInputClosed)
{
    if (!path) {
        if (standardInputClosed)
            return IoError::FromErrno(IoAction::Read, "standard input", EBADF);
        return InputFile("standard input", 0, false);
    }
    const int fd = ::open(path->c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return IoError::FromErrno(IoAction::Read, *path, errno);
    return InputFile(*path, fd, true);
}

// The source gives up ownership, so its destructor closes nothing; otherwise moving the object
// would close the descriptor the new one reads from.
InputFile::InputFile(InputFile&& other) noexcept
    : name_(std::move(other.name_))
    , fd_(std::exchange(other.fd_, -1))
    , owned_(std::exchange(other.owned_, false))
{
}

InputFile::~InputFile()
{
    if (owned_)
        ::close(fd_);
}

IoResult<std::size_t> InputFile::Read(char* buffer, std::size_t size)
{
    const SystemResult<std::size_t> got = ReadSome(fd_, buffer, size);
    // A directory opens fine and fails here (EISDIR).
    if (!got)
        return IoError::FromErrno(IoAction::Read, name_, got.Error().code);
    return *got;
}

} // namespace tasquelo
