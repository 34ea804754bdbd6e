#include "document/DiskDocumentFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include <algorithm>

namespace tasquelo {

namespace {

QString ToQString(const std::string& path)
{
    return QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()));
}

std::string ToUtf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

// Blocks small enough that a failing disk is noticed early, large enough to
// cost nothing on a normal one.
constexpr qint64 BlockSize = 64 * 1024;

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
    QFile file(ToQString(path));
    if (!file.open(QIODevice::ReadOnly)) {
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
    FileWriteResult result;
    QSaveFile file(ToQString(path));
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

bool DiskDocumentFiles::IsExistingFile(const std::string& path) const
{
    return !path.empty() && QFileInfo(ToQString(path)).isFile();
}

qint64 DiskDocumentFiles::WriteBlock(QSaveFile& file, const char* data, qint64 size)
{
    return file.write(data, size);
}

} // namespace tasquelo
