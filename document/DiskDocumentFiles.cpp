#include "document/DiskDocumentFiles.h"

#include "document/DocumentPath.h"
#include "text/FileDescriptor.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QString>

#include <algorithm>
#include <cerrno>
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

// What Qt says went wrong with `file`, which is `path`.
IoError QtFailure(const QFileDevice& file, IoAction action, const std::string& path)
{
    IoErrorKind kind = IoErrorKind::Other;
    if (file.error() == QFileDevice::PermissionsError)
        kind = IoErrorKind::AccessDenied;
    else if (file.error() == QFileDevice::ResourceError && action == IoAction::Write)
        kind = IoErrorKind::NoSpace; // what Qt makes of ENOSPC
    return {kind, action, path, file.errorString().toStdString()};
}

// A path the system cannot take: empty, or cut short by a zero byte.
IoError NotAFileName(IoAction action, const std::string& path)
{
    return IoError::FromErrno(action, path, path.empty() ? ENOENT : EINVAL);
}

IoError SystemFailure(IoAction action, const std::string& path)
{
    return IoError::FromErrno(action, path, errno);
}

// Blocks small enough that a failing disk is noticed early, large enough to
// cost nothing on a normal one.
constexpr qint64 BlockSize = 64 * 1024;

} // namespace

IoResult<std::string> DiskDocumentFiles::ReadAll(const std::string& path)
{
    if (!IsWholePath(path))
        return NotAFileName(IoAction::Read, path);
    // Documents are regular files. A named pipe would block the window until
    // something writes to it, and a device such as /dev/zero never ends.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return SystemFailure(IoAction::Read, path);
    if (!S_ISREG(info.st_mode))
        return IoError::NotRegular(IoAction::Read, path, info.st_mode);
    // Opened by its bytes, whatever Qt could make of the name.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return SystemFailure(IoAction::Read, path);
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return QtFailure(file, IoAction::Read, path);
    }
    // Read until the end rather than trusting the size: files in /proc and
    // pipes report none, and a file may change while we read it.
    std::string bytes;
    if (file.size() > 0)
        bytes.reserve(static_cast<std::size_t>(file.size()));
    char block[BlockSize];
    for (;;) {
        const qint64 got = file.read(block, BlockSize);
        if (got < 0)
            return QtFailure(file, IoAction::Read, path);
        if (got == 0)
            break;
        bytes.append(block, static_cast<std::size_t>(got));
    }
    return bytes;
}

IoResult<> DiskDocumentFiles::WriteAll(const std::string& path, std::string_view bytes)
{
    if (!IsWholePath(path))
        return NotAFileName(IoAction::Write, path);
    if (QtCanName(path))
        return Save(QtName(path), path, bytes);
    return SaveUnderAnotherName(path, bytes);
}

IoResult<> DiskDocumentFiles::Save(const QString& qtPath, const std::string& path, std::string_view bytes)
{
    QSaveFile file(qtPath);
    // The new content goes to a temporary file beside the old one, renamed
    // over it once complete. Only where the folder refuses that new file (a
    // writable file in a folder the user may not write to) is the file
    // written in place: a save that fails then may leave it cut short, but
    // the only other way would be no save at all.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return QtFailure(file, IoAction::Write, path);
    const char* data = bytes.data();
    qint64 left = static_cast<qint64>(bytes.size());
    while (left > 0) {
        const qint64 written = WriteBlock(file, data, std::min(left, BlockSize));
        if (written <= 0) {
            IoError error = QtFailure(file, IoAction::Write, path);
            // The destructor then removes the temporary file; the old file was
            // never touched (unless it is being written in place).
            file.cancelWriting();
            return error;
        }
        data += written;
        left -= written;
    }
    if (!file.commit())
        return QtFailure(file, IoAction::Replace, path);
    return {};
}

IoResult<> DiskDocumentFiles::SaveUnderAnotherName(const std::string& path, std::string_view bytes)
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
    const FileDescriptor folder(::open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() < 0)
        return SystemFailure(IoAction::Create, folderPath);
    const char* name = parts.fileName.c_str();
    struct stat old {};
    const bool exists = ::fstatat(folder.Get(), name, &old, 0) == 0;
    if (exists && !S_ISREG(old.st_mode))
        return IoError::NotRegular(IoAction::Write, path, old.st_mode);
    if (exists && ::faccessat(folder.Get(), name, W_OK, AT_EACCESS) != 0)
        return SystemFailure(IoAction::Write, path);

    const QString stand_in =
        QStringLiteral(".tasquelo-%1.tmp").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
    IoResult<> saved = Save(QStringLiteral("/proc/self/fd/%1/%2").arg(folder.Get()).arg(stand_in), path, bytes);
    if (!saved)
        return saved;
    const QByteArray standInName = QFile::encodeName(stand_in);
    if (exists && ::fchmodat(folder.Get(), standInName.constData(), old.st_mode & 07777, 0) != 0)
        saved = SystemFailure(IoAction::SetPermissions, path);
    else if (::renameat(folder.Get(), standInName.constData(), folder.Get(), name) != 0)
        saved = SystemFailure(IoAction::Replace, path);
    if (!saved)
        ::unlinkat(folder.Get(), standInName.constData(), 0);
    return saved;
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
