#pragma once

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace tasquelo::test {

// A scratch folder for tests that use real files.
class TempFolder {
public:
    std::string Path(const std::string& name) const { return dir_.filePath(QString::fromStdString(name)).toStdString(); }
    std::string Root() const { return dir_.path().toStdString(); }

    static void Write(const std::string& path, const std::string& bytes)
    {
        QFile file(QString::fromStdString(path));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
            throw std::runtime_error("cannot write test file " + path);
    }
    static std::string Read(const std::string& path)
    {
        QFile file(QString::fromStdString(path));
        if (!file.open(QIODevice::ReadOnly))
            return "<unreadable>";
        return file.readAll().toStdString();
    }
    // Everything in `folder` (hidden files too), to see stray temporary files.
    static QStringList Entries(const std::string& folder)
    {
        return QDir(QString::fromStdString(folder)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }
    QStringList Entries() const { return Entries(Root()); }

    // Running as root (or with CAP_DAC_OVERRIDE) the permission bits do not
    // stop writes; tests that rely on them must skip then.
    bool PermissionBitsAreIgnored() const
    {
        const std::string probe = Path(".probe");
        Write(probe, "x");
        ::chmod(probe.c_str(), 0444);
        const int fd = ::open(probe.c_str(), O_WRONLY);
        if (fd >= 0)
            ::close(fd);
        ::unlink(probe.c_str());
        return fd >= 0;
    }

private:
    QTemporaryDir dir_;
};

} // namespace tasquelo::test
