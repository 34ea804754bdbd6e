/*
 * Replaces a file's content in one step: the bytes go to a temporary file in the target's folder,
 * which is renamed over the target once it is complete and flushed. The constructor creates that
 * file, Write fills it and Commit finishes it, in that order. An open fd_ means that the temporary
 * file still has to be closed and removed, so GiveUp and Commit set it to -1 when they take that
 * over from the destructor.
 */
#include "cli/AtomicWrite.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tasquelo {

namespace {

std::string Reason(const std::string& what)
{
    return what + ": " + std::strerror(errno);
}

mode_t ModeForNewFile()
{
    // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives
    // 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

AtomicFile::AtomicFile(const std::filesystem::path& path, std::string& reason)
    : path_(path)
{
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    temporary_ = (folder / ("." + path.filename().string() + ".XXXXXX")).string();

    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) {
        reason = path.string() + ": is a directory";
        return;
    }
    mode_ = exists ? (existing.st_mode & 07777) : ModeForNewFile();

    // mkstemp writes the name it chose into temporary_, for the later rename or unlink, and
    // creates the file with mode 0600, so Commit has to apply mode_.
    fd_ = ::mkstemp(temporary_.data());
    if (fd_ < 0)
        reason = Reason("cannot create a file in " + folder.string());
}

AtomicFile::~AtomicFile()
{
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(temporary_.c_str());
    }
}

std::string AtomicFile::GiveUp(const std::string& what)
{
    // Built first, since close and unlink may change errno.
    std::string reason = Reason(what);
    ::close(fd_);
    ::unlink(temporary_.c_str());
    fd_ = -1;
    return reason;
}

std::optional<std::string> AtomicFile::Write(std::string_view bytes)
{
    if (fd_ < 0)
        return path_.string() + ": not open";
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return GiveUp("cannot write " + path_.string());
        }
        // A write may take only a part: 4 of 10 bytes taken leaves 6 for the next round.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return std::nullopt;
}

std::optional<std::string> AtomicFile::Commit()
{
    if (fd_ < 0)
        return path_.string() + ": not open";
    if (::fchmod(fd_, static_cast<mode_t>(mode_)) != 0)
        return GiveUp("cannot set the permissions of " + path_.string());
    if (::fsync(fd_) != 0)
        return GiveUp("cannot write " + path_.string());
    const int fd = fd_;
    // Cleared before close, so that the destructor does not close the same number again if close
    // fails.
    fd_ = -1;
    if (::close(fd) != 0) {
        std::string reason = Reason("cannot write " + path_.string());
        ::unlink(temporary_.c_str());
        return reason;
    }
    if (::rename(temporary_.c_str(), path_.c_str()) != 0) {
        std::string reason = Reason("cannot replace " + path_.string());
        ::unlink(temporary_.c_str());
        return reason;
    }
    return std::nullopt;
}

std::optional<std::string> WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes)
{
    std::string reason;
    AtomicFile file(path, reason);
    if (!file.IsOpen())
        return reason;
    if (auto failed = file.Write(bytes))
        return failed;
    return file.Commit();
}

} // namespace tasquelo
