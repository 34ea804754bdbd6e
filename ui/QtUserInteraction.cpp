#include "ui/QtUserInteraction.h"

#include "app/DocumentState.h"
#include "ui/MessageDialog.h"

#include <QDir>
#include <QFileDialog>

namespace tasquelo {

namespace {

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QList<QDialogButtonBox::StandardButton> ButtonsOf(QuestionButtons buttons)
{
    switch (buttons) {
    case QuestionButtons::OkCancel:
        return {QDialogButtonBox::Ok, QDialogButtonBox::Cancel};
    case QuestionButtons::YesNoCancel:
        return {QDialogButtonBox::Yes, QDialogButtonBox::No, QDialogButtonBox::Cancel};
    case QuestionButtons::YesNo:
        return {QDialogButtonBox::Yes, QDialogButtonBox::No};
    }
    return {QDialogButtonBox::Ok};
}

Answer AnswerOf(QDialogButtonBox::StandardButton chosen)
{
    switch (chosen) {
    case QDialogButtonBox::Ok:
        return Answer::Ok;
    case QDialogButtonBox::Yes:
        return Answer::Yes;
    case QDialogButtonBox::No:
        return Answer::No;
    default:
        return Answer::Cancel; // Escape, the close button, Alt+F4
    }
}

} // namespace

const QString QtUserInteraction::FileFilter = QStringLiteral("Text Documents (*.txt);;All Files (*)");

QtUserInteraction::QtUserInteraction(QWidget& owner)
    : owner_(owner)
{
}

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
    QFileDialog dialog(&owner_, QStringLiteral("Open existing file"), QString(), FileFilter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!lastOpened_.isEmpty())
        dialog.selectFile(lastOpened_);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString chosen = dialog.selectedFiles().constFirst();
    lastOpened_ = chosen;
    return chosen.toStdString();
}

std::optional<std::string> QtUserInteraction::ChooseFileToSave(std::string_view folder, std::string_view fileName)
{
    QString start = FromUtf8(fileName);
    if (!folder.empty())
        start = QDir(FromUtf8(folder)).filePath(start);
    const QString chosen = QFileDialog::getSaveFileName(&owner_, QStringLiteral("Save file as"), start, FileFilter,
                                                        nullptr, QFileDialog::DontConfirmOverwrite);
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen.toStdString();
}

} // namespace tasquelo
