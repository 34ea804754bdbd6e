#include "ui/QtUserInteraction.h"

#include "document/DocumentState.h"
#include "ui/FileTypeIconProvider.h"
#include "ui/MessageDialog.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace tasquelo {

namespace {

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QByteArray Bytes(std::string_view text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

QList<QDialogButtonBox::StandardButton> ButtonsOf(QuestionButtons buttons)
{
    switch (buttons) {
    case QuestionButtons::OkCancel: return {QDialogButtonBox::Ok, QDialogButtonBox::Cancel};
    case QuestionButtons::YesNoCancel: return {QDialogButtonBox::Yes, QDialogButtonBox::No, QDialogButtonBox::Cancel};
    case QuestionButtons::YesNo: return {QDialogButtonBox::Yes, QDialogButtonBox::No};
    }
    return {QDialogButtonBox::Ok};
}

Answer AnswerOf(QDialogButtonBox::StandardButton chosen)
{
    switch (chosen) {
    case QDialogButtonBox::Ok: return Answer::Ok;
    case QDialogButtonBox::Yes: return Answer::Yes;
    case QDialogButtonBox::No: return Answer::No;
    default: return Answer::Cancel; // Escape, the close button, Alt+F4
    }
}

// Where a dialog starts when nothing says where: the user's documents folder,
// else the home folder. Never the current folder, which is the installed data
// folder (where table.txt is) when the desktop menu starts the program.
QString UsersFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

} // namespace

const QString QtUserInteraction::FileFilter = QStringLiteral("Text Documents (*.txt);;All Files (*)");

QtUserInteraction::QtUserInteraction(QWidget& owner) : owner_(owner) {}

void QtUserInteraction::Inform(std::string_view text)
{
    MessageDialog box(&owner_, FromUtf8(ApplicationTitle), FromUtf8(text), {QDialogButtonBox::Ok});
    box.exec();
}

Answer QtUserInteraction::Ask(std::string_view text, std::string_view caption, QuestionButtons buttons)
{
    MessageDialog box(&owner_, FromUtf8(caption), FromUtf8(text), ButtonsOf(buttons));
    box.exec();
    return AnswerOf(box.Chosen());
}

std::optional<std::string> QtUserInteraction::ChooseFileToOpen()
{
    // Any name is accepted, as typed: a name that does not exist is answered
    // by the command ("ファイルがありません"), not by the dialog.
    FileTypeIconProvider icons;
    QFileDialog dialog(&owner_, QStringLiteral("Open existing file"), QString(), FileFilter);
    dialog.setIconProvider(&icons);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!lastOpened_.isEmpty())
        dialog.selectFile(lastOpened_);
    else
        dialog.setDirectory(UsersFolder());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString chosen = dialog.selectedFiles().constFirst();
    lastOpened_ = chosen;
    return chosen.toStdString();
}

std::optional<std::string> QtUserInteraction::ChooseFileToSave(std::string_view folder, std::string_view fileName)
{
    FileTypeIconProvider icons;
    QFileDialog dialog(&owner_, QStringLiteral("Save file as"), QString(), FileFilter);
    dialog.setIconProvider(&icons);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // The folder and the name are given apart: joined, the path of a folder
    // would open the dialog inside that folder with an empty name.
    const QString startFolder = QDir(QFile::decodeName(Bytes(folder))).absolutePath();
    if (!folder.empty())
        dialog.setDirectory(startFolder);
    else if (!fileName.empty())
        dialog.setDirectory(QDir::currentPath()); // a name given relative to it
    else
        dialog.setDirectory(UsersFolder());
    const QString shownName = QFile::decodeName(Bytes(fileName));
    if (!fileName.empty())
        dialog.selectFile(shownName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QFileInfo chosen(dialog.selectedFiles().constFirst());
    if (folder.empty() || chosen.absolutePath() != QDir::cleanPath(startFolder))
        return chosen.absoluteFilePath().toStdString();
    // A folder or a name that is not UTF-8 shows with replacement characters;
    // chosen as shown, it means the bytes it came from, not a new file whose
    // name holds the replacement characters.
    std::string path(folder);
    if (path.back() != '/')
        path += '/';
    if (chosen.fileName() == shownName)
        return path.append(fileName);
    return path.append(chosen.fileName().toStdString());
}

} // namespace tasquelo
