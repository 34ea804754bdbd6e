#include "cli/AtomicFile.h"

#include "cli/TemporaryFile.h"
#include "cli/WriteAll.h"
#include "text/Utf8Char.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace tasquelo {

namespace {

mode_t ModeForNewFile()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// ".NAME.XXXXXX" in `folder`, with NAME cut short after its last whole
// character (as text/Utf8Char counts them) when the whole would be longer than
// the folder allows: any name that fits there gets a temporary name that fits
// too.
std::string TemporaryPattern(const std::string& folder, std::string name)
{
    constexpr std::size_t Added = std::string_view(".").size() + std::string_view(".XXXXXX").size();
    const long allowed = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    const std::size_t longest = allowed > static_cast<long>(Added) ? static_cast<std::size_t>(allowed) : 255;
    if (name.size() + Added > longest) {
        const std::size_t room = longest - Added;
        std::size_t kept = 0;
        while (kept < name.size() && kept + CharLength(name, kept) <= room)
            kept += CharLength(name, kept);
        name.resize(kept);
    }
    return (folder == "/" ? "" : folder) + "/." + name + ".XXXXXX";
}

// A file that vanishes when closed, in the system's temporary folder.
int AnonymousFile()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/tasquelo-readings.XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd >= 0)
        ::unlink(pattern.c_str());
    return fd;
}

bool FolderRefuses(int error)
{
    return error == EACCES || error == EPERM;
}

} // namespace

AtomicFile::AtomicFile(const std::string& target, const struct stat* existing, const std::string& name)
    : target_(target)
    , name_(name)
    , existed_(existing != nullptr)
{
    if (existing != nullptr)
        existing_ = *existing;
    mode_ = existed_ ? (existing_.st_mode & 07777) : ModeForNewFile();
}

IoResult<std::unique_ptr<AtomicFile>> AtomicFile::Start(const std::string& target, const struct stat* existing,
                                                        const std::string& name)
{
    std::unique_ptr<AtomicFile> file(new AtomicFile(target, existing, name));
    const std::string folder = FolderOf(target);
    std::string temporary = TemporaryPattern(folder, NameOf(target));
    file->fd_ = TemporaryFile::Create(temporary);
    file->inFolder_ = file->fd_ >= 0;
    if (file->fd_ < 0 && file->existed_ && FolderRefuses(errno)) {
        file->fd_ = AnonymousFile();
        // No folder of the user's: the system's temporary folder refused.
        if (file->fd_ < 0)
            return IoError::FromErrno(IoAction::Create, {}, errno);
        return file;
    }
    if (file->fd_ < 0)
        return IoError::FromErrno(IoAction::Create, folder, errno);
    return file;
}

AtomicFile::~AtomicFile()
{
    if (fd_ >= 0) {
        ::close(fd_);
        if (inFolder_)
            TemporaryFile::Remove();
    }
}

IoError AtomicFile::Failed(IoAction action) const
{
    return IoError::FromErrno(action, name_, errno);
}

IoError AtomicFile::GivenUp() const
{
    return {IoErrorKind::Other, IoAction::Write, name_, "not open"};
}

IoError AtomicFile::GiveUp(IoAction action)
{
    IoError error = Failed(action);
    ::close(fd_);
    if (inFolder_)
        TemporaryFile::Remove();
    fd_ = -1;
    return error;
}

IoResult<> AtomicFile::Write(std::string_view bytes)
{
    if (fd_ < 0)
        return GivenUp();
    if (!WriteAll(fd_, bytes))
        return GiveUp(IoAction::Write);
    return {};
}

IoResult<> AtomicFile::CopyInPlace()
{
    const int out = ::open(target_.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
    if (out < 0)
        return GiveUp(IoAction::Write);
    char buffer[1 << 16];
    off_t offset = 0;
    while (true) {
        const ssize_t got = ::pread(fd_, buffer, sizeof buffer, offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 || (got > 0 && !WriteAll(out, std::string_view(buffer, static_cast<std::size_t>(got))))) {
            IoError error = GiveUp(IoAction::Write);
            ::close(out);
            return error;
        }
        if (got == 0)
            break;
        offset += got;
    }
    if (::fsync(out) != 0 || ::close(out) != 0)
        return GiveUp(IoAction::Write);
    ::close(fd_);
    if (inFolder_)
        TemporaryFile::Remove();
    fd_ = -1;
    return {};
}

IoResult<> AtomicFile::Commit()
{
    if (fd_ < 0)
        return GivenUp();
    if (!inFolder_)
        return CopyInPlace();
    if (existed_) {
        // Only what the process may: root keeps both, a member of the
        // file's group keeps the group. Changing the owner clears the set-ID
        // bits, which the permissions below put back.
        if (::fchown(fd_, existing_.st_uid, existing_.st_gid) != 0
            && ::fchown(fd_, static_cast<uid_t>(-1), existing_.st_gid) != 0) {
            // Neither may be given: the file is the user's, as a new one is.
        }
    }
    if (::fchmod(fd_, mode_) != 0)
        return GiveUp(IoAction::SetPermissions);
    if (::fsync(fd_) != 0)
        return GiveUp(IoAction::Write);
    if (TemporaryFile::RenameTo(target_) != 0) {
        if (existed_ && FolderRefuses(errno))
            return CopyInPlace();
        return GiveUp(IoAction::Replace);
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        return Failed(IoAction::Write);
    return {};
}

} // namespace tasquelo
