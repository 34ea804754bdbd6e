#include "cli/OutputFile.h"

#include "cli/WriteAll.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace tasquelo {

namespace {

// Where `path` leads once every symbolic link on its last component is
// followed; `info` then holds its status, or `exists` is false when nothing
// is there yet (a new file, or a dangling link's target). Empty on failure,
// with errno set.
std::string FollowLinks(std::string path, struct stat& info, bool& exists)
{
    // As many links as the system itself follows before it gives up.
    constexpr int MostLinks = 40;
    for (int followed = 0;; ++followed) {
        if (::lstat(path.c_str(), &info) != 0) {
            exists = false;
            return errno == ENOENT ? path : std::string();
        }
        if (!S_ISLNK(info.st_mode)) {
            exists = true;
            return path;
        }
        if (followed == MostLinks) {
            errno = ELOOP;
            return {};
        }
        std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : PATH_MAX) + 1, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0)
            return {};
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

IoResult<OutputFile> OutputFile::Open(const std::string& path)
{
    OutputFile file(path);
    const auto failed = [&path](int code) { return IoError::FromErrno(IoAction::Write, path, code); };
    const auto replace = [&file](IoResult<std::unique_ptr<AtomicFile>> started) -> IoResult<OutputFile> {
        if (!started)
            return started.Error();
        file.replaced_ = std::move(*started);
        return std::move(file);
    };
    struct stat info {};
    bool exists = false;
    const std::string target = FollowLinks(path, info, exists);
    if (target.empty())
        return failed(errno);
    if (!exists)
        return replace(AtomicFile::Start(target, nullptr, path));
    if (S_ISDIR(info.st_mode))
        return failed(EISDIR);
    if (!S_ISREG(info.st_mode)) {
        // Replacing a device or a FIFO with a plain file would break it
        // (think of /dev/null as root): it takes the bytes itself.
        file.inPlace_ = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (file.inPlace_ < 0)
            return failed(errno);
        return file;
    }
    // The folder's permissions would let a protected file be replaced; the
    // file's own say whether the user may write it.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return failed(errno);
    return replace(AtomicFile::Start(target, &info, path));
}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : name_(std::move(other.name_))
    , replaced_(std::move(other.replaced_))
    , inPlace_(std::exchange(other.inPlace_, -1))
{
}

OutputFile::~OutputFile()
{
    if (inPlace_ >= 0)
        ::close(inPlace_);
}

IoResult<> OutputFile::Write(std::string_view bytes)
{
    if (replaced_)
        return replaced_->Write(bytes);
    if (!WriteAll(inPlace_, bytes))
        return IoError::FromErrno(IoAction::Write, name_, errno);
    return {};
}

IoResult<> OutputFile::Commit()
{
    if (replaced_)
        return replaced_->Commit();
    const int fd = std::exchange(inPlace_, -1);
    if (::close(fd) != 0)
        return IoError::FromErrno(IoAction::Write, name_, errno);
    return {};
}

} // namespace tasquelo
