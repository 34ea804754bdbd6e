/*
 * Settles where an export goes: a suggested folder and name taken from the document's path, a
 * title, and a save dialog that yields the chosen path or nothing.
 */
#include "ui/ExportFileChoice.h"

#include "ui/FileTypeIconProvider.h"
#include "ui/SavePathChoice.h"

#include <QFileDialog>
#include <QFileInfo>

namespace tasquelo {

DocumentPathParts SuggestedExportPlace(const std::string& docFileName, std::string_view suffix,
                                       std::string_view untitled)
{
    // Without a document path the folder stays empty and the name is used as given, with no suffix
    // added.
    if (docFileName.empty())
        return {{}, std::string(untitled)};
    DocumentPathParts place = SplitDocumentPath(docFileName);
    // Only the last extension is replaced: with suffix ".txt", "a.b.doc" becomes "a.b.txt". The
    // suffix brings its own dot.
    const std::size_t dot = place.fileName.rfind('.');
    if (dot != std::string::npos)
        place.fileName.erase(dot);
    place.fileName += suffix;
    return place;
}

QString ExportTitle(const std::string& docFileName, const QString& shownPath)
{
    return docFileName.empty() ? QFileInfo(shownPath).completeBaseName()
                               : QString::fromStdString(SplitDocumentPath(docFileName).fileName);
}

std::optional<std::string> ChooseExportFile(QWidget* owner, const QString& title, const QString& filter,
                                            const QString& suffix, std::string_view folder, std::string_view fileName)
{
    // Declared before the dialog so that it is destroyed after it: the dialog does not own its
    // icon provider.
    FileTypeIconProvider icons;
    QFileDialog dialog(owner, title, QString(), filter);
    dialog.setIconProvider(&icons);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    const SavePathChoice choice(folder, fileName);
    choice.StartIn(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return choice.PathOf(dialog.selectedFiles().constFirst());
}

} // namespace tasquelo
