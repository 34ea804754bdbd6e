#include "file/OutputFile.h"

#include "file/PathParts.h"
#include "file/TemporaryFile.h"
#include "file/WriteAll.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace tasquelo {

namespace {

// The descriptor that `path` names when it is one of the names the system
// gives the process's own descriptors ("/dev/fd/1", "/proc/self/fd/1"), or
// -1. Such a name is no path to follow: /proc shows a pipe as "pipe:[1234]",
// and replacing the file it shows would lose what was appended to it.
int OwnDescriptorNamed(std::string_view path)
{
    for (const std::string_view folder : {"/dev/fd/", "/proc/self/fd/", "/proc/thread-self/fd/"}) {
        if (!path.starts_with(folder))
            continue;
        const std::string_view number = path.substr(folder.size());
        int fd = -1;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), fd);
        if (error == std::errc() && end == number.data() + number.size() && !number.empty() && fd >= 0)
            return fd;
    }
    return -1;
}

// Where `path` leads once every symbolic link on its last component is
// followed; `info` then holds its status, or `exists` is false when nothing
// is there yet (a new file, or a dangling link's target).
SystemResult<std::string> FollowLinks(std::string path, struct stat& info, bool& exists)
{
    // As many links as the system itself follows before it gives up.
    constexpr int MostLinks = 40;
    for (int followed = 0;; ++followed) {
        if (OwnDescriptorNamed(path) >= 0) {
            exists = true;
            return path;
        }
        if (::lstat(path.c_str(), &info) != 0) {
            exists = false;
            if (errno == ENOENT)
                return path;
            return SystemError{errno};
        }
        if (!S_ISLNK(info.st_mode)) {
            exists = true;
            return path;
        }
        if (followed == MostLinks)
            return SystemError{ELOOP};
        std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : PATH_MAX) + 1, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0)
            return SystemError{errno};
        target.resize(static_cast<std::size_t>(length));
        // A relative target is relative to the link's own folder.
        const std::size_t slash = path.rfind('/');
        if (target.starts_with('/') || slash == std::string::npos)
            path = target;
        else
            path = path.substr(0, slash + 1) + target;
    }
}

} // namespace

IoResult<OutputFile> OutputFile::Open(const std::string& path, FifoReader fifo)
{
    // Every write is checked: past a file-size limit it fails like a full
    // disk instead of ending the program.
    IgnoreFileSizeSignal();
    OutputFile file(path);
    const auto failed = [&path](int code) { return IoError::FromErrno(IoAction::Write, path, code); };
    if (!IsWholePath(path))
        return failed(path.empty() ? ENOENT : EINVAL);
    const auto replace = [&file](IoResult<std::unique_ptr<AtomicFile>> started) -> IoResult<OutputFile> {
        if (!started)
            return started.Error();
        file.replaced_ = std::move(*started);
        return std::move(file);
    };
    struct stat info {};
    bool exists = false;
    const SystemResult<std::string> followed = FollowLinks(path, info, exists);
    if (!followed)
        return failed(followed.Error().code);
    const std::string& target = *followed;
    if (const int own = OwnDescriptorNamed(target); own >= 0) {
        file.inPlace_.Reset(::fcntl(own, F_DUPFD_CLOEXEC, 0));
        if (!file.inPlace_)
            return failed(errno);
        return file;
    }
    if (!exists)
        return replace(AtomicFile::Start(target, nullptr, path));
    if (S_ISDIR(info.st_mode))
        return failed(EISDIR);
    if (!S_ISREG(info.st_mode)) {
        const int noWait = fifo == FifoReader::DoNotWait ? O_NONBLOCK : 0;
        file.inPlace_.Reset(::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | noWait));
        if (!file.inPlace_)
            return failed(errno);
        // Opened; the bytes themselves are written as they come.
        if (noWait != 0 && ::fcntl(file.inPlace_.Get(), F_SETFL, 0) != 0)
            return failed(errno);
        return file;
    }
    // The folder's permissions would let a protected file be replaced; the
    // file's own say whether the user may write it.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return failed(errno);
    return replace(AtomicFile::Start(target, &info, path));
}

IoResult<> OutputFile::Write(std::string_view bytes)
{
    if (replaced_)
        return replaced_->Write(bytes);
    if (SystemResult<> written = WriteAll(inPlace_.Get(), bytes); !written)
        return IoError::FromErrno(IoAction::Write, name_, written.Error().code);
    return {};
}

IoResult<> OutputFile::Commit()
{
    if (replaced_)
        return replaced_->Commit();
    if (SystemResult<> closed = inPlace_.Close(); !closed)
        return IoError::FromErrno(IoAction::Write, name_, closed.Error().code);
    return {};
}

} // namespace tasquelo
