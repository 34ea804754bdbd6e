#include "ui/FileTypeIconProvider.h"

#include <QApplication>
#include <QFileInfo>
#include <QStyle>

namespace tasquelo {

FileTypeIconProvider::FileTypeIconProvider()
    : folder_(QApplication::style()->standardIcon(QStyle::SP_DirIcon))
    , file_(QApplication::style()->standardIcon(QStyle::SP_FileIcon))
    , computer_(QApplication::style()->standardIcon(QStyle::SP_ComputerIcon))
{
    // A folder's own icon would be read from a file inside it.
    setOptions(DontUseCustomDirectoryIcons);
}

QIcon FileTypeIconProvider::icon(IconType type) const
{
    switch (type) {
    case Computer: return computer_;
    case File: return file_;
    default: return folder_; // Desktop, Trashcan, Network, Drive, Folder
    }
}

QIcon FileTypeIconProvider::icon(const QFileInfo& info) const
{
    return info.isDir() ? folder_ : file_;
}

// Named as Qt names them when it has nothing but the name to go by.
QString FileTypeIconProvider::type(const QFileInfo& info) const
{
    if (info.isDir())
        return QApplication::translate("QAbstractFileIconProvider", "Folder", "All other platforms");
    const QString suffix = info.suffix();
    if (suffix.isEmpty())
        return QApplication::translate("QAbstractFileIconProvider", "File");
    return QApplication::translate("QAbstractFileIconProvider", "%1 File").arg(suffix.toUpper());
}

} // namespace tasquelo
