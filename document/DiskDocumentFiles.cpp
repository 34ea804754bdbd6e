#include "document/DiskDocumentFiles.h"

#include "document/DocumentPath.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tasquelo {

namespace {

// Paths are the bytes the system gave (a name need not be UTF-8). Qt names
// files with QString, and a name that is not UTF-8 has no QString that gives
// its bytes back: such files are opened by their bytes instead.
bool QtCanName(const std::string& path)
{
    const QByteArray bytes(path.data(), static_cast<qsizetype>(path.size()));
    return QFile::encodeName(QFile::decodeName(bytes)) == bytes;
}

QString QtName(const std::string& path)
{
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

// A byte that ends the path early for the system would name another file.
bool IsWholePath(const std::string& path)
{
    return !path.empty() && path.find('\0') == std::string::npos;
}

std::string ToUtf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

std::string SystemReason(const std::string& path)
{
    return path + ": " + std::strerror(errno);
}

// Blocks small enough that a failing disk is noticed early, large enough to
// cost nothing on a normal one.
constexpr qint64 BlockSize = 64 * 1024;

// Closes a descriptor when it goes out of scope.
struct Descriptor {
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

FileReadResult DiskDocumentFiles::ReadAll(const std::string& path)
{
    FileReadResult result;
    // Documents are regular files. A named pipe would block the window until
    // something writes to it, and a device such as /dev/zero never ends.
    if (!IsExistingFile(path)) {
        result.error = "not a regular file: " + path;
        return result;
    }
    // Opened by its bytes, whatever Qt could make of the name.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.error = SystemReason(path);
        return result;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        result.error = ToUtf8(file.errorString());
        return result;
    }
    // Read until the end rather than trusting the size: files in /proc and
    // pipes report none, and a file may change while we read it.
    std::string bytes;
    if (file.size() > 0)
        bytes.reserve(static_cast<std::size_t>(file.size()));
    char block[BlockSize];
    for (;;) {
        const qint64 got = file.read(block, BlockSize);
        if (got < 0) {
            result.error = ToUtf8(file.errorString());
            return result;
        }
        if (got == 0)
            break;
        bytes.append(block, static_cast<std::size_t>(got));
    }
    result.ok = true;
    result.bytes = std::move(bytes);
    return result;
}

FileWriteResult DiskDocumentFiles::WriteAll(const std::string& path, std::string_view bytes)
{
    if (!IsWholePath(path))
        return {false, "not a file name: " + path};
    if (QtCanName(path))
        return Save(QtName(path), bytes);
    return SaveUnderAnotherName(path, bytes);
}

FileWriteResult DiskDocumentFiles::Save(const QString& path, std::string_view bytes)
{
    FileWriteResult result;
    QSaveFile file(path);
    // The new content goes to a temporary file beside the old one, renamed
    // over it once complete. Only where the folder refuses that new file (a
    // writable file in a folder the user may not write to) is the file
    // written in place: a save that fails then may leave it cut short, but
    // the only other way would be no save at all.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly)) {
        result.error = ToUtf8(file.errorString());
        return result;
    }
    const char* data = bytes.data();
    qint64 left = static_cast<qint64>(bytes.size());
    while (left > 0) {
        const qint64 written = WriteBlock(file, data, std::min(left, BlockSize));
        if (written <= 0) {
            result.error = ToUtf8(file.errorString());
            // The destructor then removes the temporary file; the old file was
            // never touched (unless it is being written in place).
            file.cancelWriting();
            return result;
        }
        data += written;
        left -= written;
    }
    if (!file.commit()) {
        result.error = ToUtf8(file.errorString());
        return result;
    }
    result.ok = true;
    return result;
}

FileWriteResult DiskDocumentFiles::SaveUnderAnotherName(const std::string& path, std::string_view bytes)
{
    // A file whose name Qt cannot give: QSaveFile writes the new content under
    // a name it can give, in the same folder (reached through the folder's
    // descriptor, whatever the folder's own name), and that file is then
    // renamed to the real name: still one step for the document. The in-place
    // fallback has no name to write to here: in a folder that refuses new
    // files such a save fails.
    const std::string resolved = ResolveLinks(path);
    const DocumentPathParts parts = SplitDocumentPath(resolved);
    const std::string folderPath = parts.folder.empty() ? "." : parts.folder;
    Descriptor folder{::open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)};
    if (folder.fd < 0)
        return {false, SystemReason(folderPath)};
    const char* name = parts.fileName.c_str();
    struct stat old {};
    const bool exists = ::fstatat(folder.fd, name, &old, 0) == 0;
    if (exists && !S_ISREG(old.st_mode))
        return {false, "not a regular file: " + path};
    if (exists && ::faccessat(folder.fd, name, W_OK, AT_EACCESS) != 0)
        return {false, SystemReason(path)};

    const QString stand_in = QStringLiteral(".tasquelo-%1.tmp").arg(QRandomGenerator::global()->generate64(), 16, 16,
                                                                     QLatin1Char('0'));
    FileWriteResult result = Save(QStringLiteral("/proc/self/fd/%1/%2").arg(folder.fd).arg(stand_in), bytes);
    if (!result.ok)
        return result;
    const QByteArray standInName = QFile::encodeName(stand_in);
    if ((exists && ::fchmodat(folder.fd, standInName.constData(), old.st_mode & 07777, 0) != 0)
        || ::renameat(folder.fd, standInName.constData(), folder.fd, name) != 0) {
        result = {false, SystemReason(path)};
        ::unlinkat(folder.fd, standInName.constData(), 0);
    }
    return result;
}

std::string DiskDocumentFiles::ResolveLinks(const std::string& path)
{
    // Saving writes through a symbolic link, as QSaveFile does for the names
    // it can give; a dangling link is replaced.
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    char* target = ::realpath(path.c_str(), nullptr);
    if (target == nullptr)
        return path;
    std::string resolved(target);
    std::free(target);
    return resolved;
}

bool DiskDocumentFiles::IsExistingFile(const std::string& path) const
{
    struct stat info {};
    return IsWholePath(path) && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

qint64 DiskDocumentFiles::WriteBlock(QSaveFile& file, const char* data, qint64 size)
{
    return file.write(data, size);
}

} // namespace tasquelo
