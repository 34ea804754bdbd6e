#include "ui/QtUserInteraction.h"

#include "commands/Captions.h"
#include "ui/FileTypeIconProvider.h"
#include "ui/MessageDialog.h"
#include "ui/SavePathChoice.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include <dirent.h>
#include <memory>
#include <optional>
#include <sys/stat.h>

namespace tasquelo {

namespace {

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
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

// The bytes of a file the open dialog gave back. A name that is not UTF-8
// shows with replacement characters, and those give other bytes: when no file
// has them, the one entry of the folder that shows as the chosen name is the
// file meant. Two that show alike cannot be told apart; the name as shown is
// then given back, and the command says the file is missing.
std::string BytesOfChosenFile(const QString& chosen)
{
    const QByteArray shown = QFile::encodeName(chosen);
    struct stat info {};
    if (!chosen.contains(QChar::ReplacementCharacter) || ::lstat(shown.constData(), &info) == 0)
        return shown.toStdString();
    const QFileInfo file(chosen);
    const QByteArray folder = QFile::encodeName(file.absolutePath());
    std::unique_ptr<DIR, int (*)(DIR*)> entries(::opendir(folder.constData()), &::closedir);
    if (!entries)
        return shown.toStdString();
    std::optional<std::string> meant;
    while (const dirent* entry = ::readdir(entries.get())) {
        if (QFile::decodeName(entry->d_name) != file.fileName())
            continue;
        if (meant)
            return shown.toStdString();
        meant = folder.toStdString() + "/" + entry->d_name;
    }
    return meant.value_or(shown.toStdString());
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

enum class Overwrite { WithoutAsking, AfterAsking };

// A save dialog over `owner` that starts where `choice` says and gives a name
// typed without a suffix `suffix` (none when empty). The chosen path as
// `choice` gives it back; nothing when cancelled.
std::optional<std::string> ChooseSavePath(QWidget& owner, const QString& title, const QString& filter,
                                          const QString& suffix, Overwrite overwrite, const SavePathChoice& choice)
{
    FileTypeIconProvider icons;
    QFileDialog dialog(&owner, title, QString(), filter);
    dialog.setIconProvider(&icons);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, overwrite == Overwrite::WithoutAsking);
    dialog.setDefaultSuffix(suffix);
    choice.StartIn(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return choice.PathOf(dialog.selectedFiles().constFirst());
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
    return BytesOfChosenFile(chosen);
}

std::optional<std::string> QtUserInteraction::ChooseFileToSave(std::string_view folder, std::string_view fileName)
{
    // Without a folder, a name is relative to the current folder; with
    // neither, the dialog starts in the user's own.
    const SavePathChoice choice = folder.empty() && fileName.empty()
                                      ? SavePathChoice(QFile::encodeName(UsersFolder()).toStdString() + "/", {})
                                      : SavePathChoice(folder, fileName);
    return ChooseSavePath(owner_, QStringLiteral("Save file as"), FileFilter, {}, Overwrite::WithoutAsking, choice);
}

std::optional<std::string> QtUserInteraction::ChooseExportFile(const ExportFileType& type, std::string_view folder,
                                                               std::string_view fileName)
{
    return ChooseSavePath(owner_, FromUtf8(type.title), FromUtf8(type.filter), FromUtf8(type.suffix),
                          Overwrite::AfterAsking, SavePathChoice(folder, fileName));
}

} // namespace tasquelo
