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
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

std::optional<std::string> WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes)
{
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::string temporary = (folder / ("." + path.filename().string() + ".XXXXXX")).string();

    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode))
        return path.string() + ": is a directory";

    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return Reason("cannot create a file in " + folder.string());

    const auto fail = [&](const std::string& what) {
        std::string reason = Reason(what);
        ::close(fd);
        ::unlink(temporary.c_str());
        return reason;
    };
    if (!WriteAll(fd, bytes))
        return fail("cannot write " + path.string());
    if (::fchmod(fd, exists ? (existing.st_mode & 07777) : ModeForNewFile()) != 0)
        return fail("cannot set the permissions of " + path.string());
    if (::fsync(fd) != 0)
        return fail("cannot write " + path.string());
    if (::close(fd) != 0) {
        std::string reason = Reason("cannot write " + path.string());
        ::unlink(temporary.c_str());
        return reason;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        std::string reason = Reason("cannot replace " + path.string());
        ::unlink(temporary.c_str());
        return reason;
    }
    return std::nullopt;
}

} // namespace tasquelo
