#include "ui/SavePathChoice.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include <fcntl.h>

namespace tasquelo {

namespace {

QByteArray Bytes(std::string_view text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

bool QtCanName(std::string_view path)
{
    return QFile::encodeName(QFile::decodeName(Bytes(path))) == Bytes(path);
}

} // namespace

SavePathChoice::SavePathChoice(std::string_view folder, std::string_view fileName)
    : folder_(folder)
    , fileName_(fileName)
    // An empty folder is the current one: QDir takes it as ".".
    , shownFolder_(QDir::cleanPath(QDir(QFile::decodeName(Bytes(folder))).absolutePath()))
    , shownName_(QFile::decodeName(Bytes(fileName)))
{
    if (folder_.empty() || QtCanName(folder_))
        return;
    heldFolder_.Reset(::open(folder_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (heldFolder_)
        shownFolder_ = QStringLiteral("/proc/self/fd/%1").arg(heldFolder_.Get());
}

void SavePathChoice::StartIn(QFileDialog& dialog) const
{
    // The folder and the name are given apart: joined, the path of a folder
    // would open the dialog inside that folder with an empty name.
    dialog.setDirectory(shownFolder_);
    if (!fileName_.empty())
        dialog.selectFile(shownName_);
}

std::string SavePathChoice::PathOf(const QString& chosen) const
{
    const QFileInfo info(chosen);
    if (info.absolutePath() != shownFolder_)
        return QFile::encodeName(info.absoluteFilePath()).toStdString();
    std::string path = folder_;
    if (!path.empty() && path.back() != '/')
        path += '/';
    if (info.fileName() == shownName_)
        return path.append(fileName_);
    return path.append(QFile::encodeName(info.fileName()).toStdString());
}

} // namespace tasquelo
