#include "file/AtomicFile.h"

#include "file/PathParts.h"
#include "file/ReadFile.h"
#include "file/TemporaryFile.h"
#include "file/WriteAll.h"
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

// ".NAME.XXXXXX", with NAME cut short after its last whole character (as
// text/Utf8Char counts them) when the whole would be longer than the folder
// allows: any name that fits there gets a temporary name that fits too.
std::string TemporaryPattern(const std::string& folder, std::string name)
{
    constexpr std::size_t Added = std::string_view(".").size() + std::string_view(".XXXXXX").size();
    const long allowed = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    const std::size_t longest = allowed > static_cast<long>(Added) ? static_cast<std::size_t>(allowed) : 255;
    if (name.size() + Added > longest) {
        const std::size_t room = longest - Added;
        std::size_t kept = 0;
        for (const Utf8Char c : Utf8Chars(name)) {
            if (c.End() > room)
                break;
            kept = c.End();
        }
        name.resize(kept);
    }
    return "." + name + ".XXXXXX";
}

// A file that vanishes when closed, in the system's temporary folder.
SystemResult<FileDescriptor> AnonymousFile()
{
    const char* tmp = std::getenv("TMPDIR");
    const std::string folder = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
    FileDescriptor unnamed(::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
    if (unnamed)
        return unnamed;
    std::string pattern = folder + "/tasquelo.XXXXXX";
    FileDescriptor named(::mkostemp(pattern.data(), O_CLOEXEC));
    if (!named)
        return SystemError{errno};
    ::unlink(pattern.c_str());
    return named;
}

// Room for `size` bytes in the file `fd`, now `oldSize` long, before the
// first old byte is touched: on a full disk this fails and the old file is
// as it was.
SystemResult<> ReserveRoom(int fd, off_t oldSize, off_t size)
{
    if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) == 0)
        return {};
    if (errno != EOPNOTSUPP && errno != ENOSYS)
        return SystemError{errno};
    if (size <= oldSize)
        return {}; // it does not grow: its own blocks take the new bytes
    // Without a way to reserve beyond the end, the file grows to the new
    // size (zeros after the old content), and shrinks back when even that
    // fails.
    const int grown = ::posix_fallocate(fd, oldSize, size - oldSize);
    if (grown == 0)
        return {};
    if (::ftruncate(fd, oldSize) != 0) {
        // Nothing more to do: the old bytes are still there.
    }
    return SystemError{grown};
}

bool FolderRefuses(int error)
{
    return error == EACCES || error == EPERM || error == EROFS;
}

// The file system cannot make a file without a name.
bool NoUnnamedFiles(int error)
{
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

} // namespace

AtomicFile::AtomicFile(const std::string& target, const struct stat* existing, const std::string& name)
    : name_(name)
    , existed_(existing != nullptr)
{
    const PathParts parts = SplitPath(target);
    folderPath_ = parts.FolderToOpen();
    fileName_ = parts.fileName;
    if (existing != nullptr)
        existing_ = *existing;
    mode_ = existed_ ? (existing_.st_mode & 07777) : ModeForNewFile();
}

IoResult<std::unique_ptr<AtomicFile>> AtomicFile::Start(const std::string& target, const struct stat* existing,
                                                        const std::string& name)
{
    std::unique_ptr<AtomicFile> file(new AtomicFile(target, existing, name));
    // The folder is held open, and every name taken relative to it, so that
    // the file is put where it was started whatever happens to the path.
    file->folder_.Reset(::open(file->folderPath_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!file->folder_)
        return IoError::FromErrno(IoAction::Create, file->folderPath_, errno);
    // Owner-only until it is complete; Commit gives it its mode.
    file->file_.Reset(::openat(file->folder_.Get(), ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
    SystemError refused{file->file_ ? 0 : errno};
    if (!file->file_ && NoUnnamedFiles(refused.code)) {
        std::string temporary = (file->folderPath_ == "/" ? "" : file->folderPath_) + "/"
                                + TemporaryPattern(file->folderPath_, file->fileName_);
        if (file->folderPath_ == ".")
            temporary.erase(0, 2);
        SystemResult<FileDescriptor> named = TemporaryFile::Create(temporary);
        if (named)
            file->file_ = std::move(*named);
        else
            refused = named.Error();
        file->kept_ = Kept::Named;
    }
    if (!file->file_ && file->existed_ && FolderRefuses(refused.code)) {
        SystemResult<FileDescriptor> aside = AnonymousFile();
        // No folder of the user's: the system's temporary folder refused.
        if (!aside)
            return IoError::FromErrno(IoAction::Create, {}, aside.Error().code);
        file->file_ = std::move(*aside);
        file->kept_ = Kept::Aside;
    }
    if (!file->file_)
        return IoError::FromErrno(IoAction::Create, file->folderPath_, refused.code);
    return file;
}

AtomicFile::~AtomicFile()
{
    if (file_ && kept_ == Kept::Named)
        TemporaryFile::Remove();
}

IoError AtomicFile::Failed(IoAction action, SystemError why) const
{
    return IoError::FromErrno(action, name_, why.code);
}

IoError AtomicFile::GivenUp() const
{
    return {IoErrorKind::Other, IoAction::Write, name_, "not open"};
}

IoError AtomicFile::GiveUp(IoAction action, SystemError why)
{
    IoError error = Failed(action, why);
    file_.Reset();
    if (kept_ == Kept::Named)
        TemporaryFile::Remove();
    return error;
}

IoResult<> AtomicFile::Write(std::string_view bytes)
{
    if (!file_)
        return GivenUp();
    if (SystemResult<> written = WriteAll(file_.Get(), bytes); !written)
        return GiveUp(IoAction::Write, written.Error());
    size_ += static_cast<off_t>(bytes.size());
    StartWritingBack();
    return {};
}

void AtomicFile::StartWritingBack()
{
    // Commit's fsync would otherwise find the whole file still in memory and
    // wait for all of it; the disk starts on each few megabytes as soon as
    // they are written, while the rest is still being made. Only the start
    // is asked for, never a wait: a failure of the disk is left to that fsync
    // to report, as it would be without this.
    constexpr off_t WritebackBytes = off_t{8} << 20;
    if (size_ - writtenBack_ < WritebackBytes)
        return;
    if (::sync_file_range(file_.Get(), writtenBack_, size_ - writtenBack_, SYNC_FILE_RANGE_WRITE) != 0) {
        // Not every file system can (or a file kept aside on tmpfs has no
        // disk): the fsync does all the work then.
    }
    writtenBack_ = size_;
}

IoResult<> AtomicFile::CopyInPlace()
{
    // A signal that would end the run waits until the copy is over: a file
    // cut short half-way is what this way of saving must avoid.
    const SignalsHeld held;
    FileDescriptor out(::openat(folder_.Get(), fileName_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    if (!out)
        return GiveUp(IoAction::Write, {errno});
    struct stat old {};
    if (::fstat(out.Get(), &old) != 0)
        return GiveUp(IoAction::Write, {errno});
    if (size_ > 0) {
        if (SystemResult<> reserved = ReserveRoom(out.Get(), old.st_size, size_); !reserved)
            return GiveUp(IoAction::Write, reserved.Error());
    }
    char buffer[1 << 16];
    off_t offset = 0;
    while (offset < size_) {
        const ssize_t got = ::pread(file_.Get(), buffer, sizeof buffer, offset);
        if (got < 0 && errno == EINTR)
            continue;
        // EIO when the content kept aside is shorter than written.
        if (got <= 0)
            return GiveUp(IoAction::Write, {got == 0 ? EIO : errno});
        const std::string_view copied(buffer, static_cast<std::size_t>(got));
        if (SystemResult<> written = WriteAllAt(out.Get(), copied, offset); !written)
            return GiveUp(IoAction::Write, written.Error());
        offset += got;
    }
    if (::ftruncate(out.Get(), size_) != 0 || ::fsync(out.Get()) != 0)
        return GiveUp(IoAction::Write, {errno});
    if (SystemResult<> closed = out.Close(); !closed)
        return GiveUp(IoAction::Write, closed.Error());
    file_.Reset();
    if (kept_ == Kept::Named)
        TemporaryFile::Remove();
    return {};
}

IoResult<> AtomicFile::CloseFinished()
{
    if (SystemResult<> closed = file_.Close(); !closed)
        return Failed(IoAction::Write, closed.Error());
    return {};
}

void AtomicFile::KeepOwnerAndGroup() const
{
    // Only what the process may: root keeps both, a member of the file's
    // group keeps the group. Changing the owner clears the set-ID bits,
    // which Commit's permissions put back.
    if (::fchown(file_.Get(), existing_.st_uid, existing_.st_gid) != 0
        && ::fchown(file_.Get(), static_cast<uid_t>(-1), existing_.st_gid) != 0) {
        // Neither may be given: the file is the user's, as a new one is.
    }
}

IoResult<> AtomicFile::PutUnnamedInPlace()
{
    if (!existed_) {
        // A new file gets its name in one step. One that appeared meanwhile
        // under the same name is replaced below, like any other.
        const std::string self = "/proc/self/fd/" + std::to_string(file_.Get());
        int linked = ::linkat(AT_FDCWD, self.c_str(), folder_.Get(), fileName_.c_str(), AT_SYMLINK_FOLLOW);
        if (linked != 0 && errno == ENOENT)
            linked = ::linkat(file_.Get(), "", folder_.Get(), fileName_.c_str(), AT_EMPTY_PATH);
        if (linked == 0)
            return {};
        if (errno != EEXIST)
            return GiveUp(IoAction::Replace, {errno});
    }
    // An existing file is replaced by a rename, which needs a name to start
    // from: a hidden one, for as long as the rename takes.
    std::string temporary = TemporaryPattern(folderPath_, fileName_);
    if (SystemResult<> named = TemporaryFile::Link(file_.Get(), folder_.Get(), temporary); !named)
        return GiveUp(IoAction::Replace, named.Error());
    kept_ = Kept::Named;
    return {};
}

IoResult<> AtomicFile::Commit()
{
    if (!file_)
        return GivenUp();
    if (kept_ == Kept::Aside)
        return CopyInPlace();
    if (existed_)
        KeepOwnerAndGroup();
    if (::fchmod(file_.Get(), mode_) != 0)
        return GiveUp(IoAction::SetPermissions, {errno});
    if (::fsync(file_.Get()) != 0)
        return GiveUp(IoAction::Write, {errno});
    if (kept_ == Kept::Unnamed) {
        const bool wasNew = !existed_;
        if (IoResult<> named = PutUnnamedInPlace(); !named)
            return named;
        if (wasNew && kept_ == Kept::Unnamed)
            return CloseFinished();
    }
    if (SystemResult<> renamed = TemporaryFile::RenameTo(folder_.Get(), fileName_); !renamed) {
        if (existed_ && FolderRefuses(renamed.Error().code))
            return CopyInPlace();
        return GiveUp(IoAction::Replace, renamed.Error());
    }
    return CloseFinished();
}

} // namespace tasquelo
