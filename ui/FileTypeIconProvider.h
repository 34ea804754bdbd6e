#pragma once

#include <QAbstractFileIconProvider>
#include <QIcon>

class QFileDialog;

namespace tasquelo {

// Icons and type names for the file dialogs from what a name is (a folder or
// a file), never from what a file holds. Qt's own provider reads a file to
// guess its type when the name does not tell, and a read can block for good:
// in /proc, /proc/kmsg waits for the next kernel message, and the dialog reads
// on the window's thread. The icons come from the style.
class FileTypeIconProvider : public QAbstractFileIconProvider {
public:
    FileTypeIconProvider();

    QIcon icon(IconType type) const override;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;

private:
    // Made once, on the window's thread: the style is not to be asked from
    // the dialog's file-gathering thread.
    QIcon folder_;
    QIcon file_;
    QIcon computer_;
};

} // namespace tasquelo
