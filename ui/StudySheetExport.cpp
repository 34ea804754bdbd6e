/*
 * Turns the editor's current text into an HTML study sheet, saves it and shows it. The constructor
 * hooks an item into the context menu, and that item runs Export, which asks for a path, builds
 * the page in memory, writes it and hands the same path to `open`. Each step runs only if the one
 * before it succeeded.
 */
#include "ui/StudySheetExport.h"

#include "commands/DocumentState.h"
#include "commands/EditorText.h"
#include "commands/UserInteraction.h"
#include "document/DiskDocumentFiles.h"
#include "reading/Transcriber.h"
#include "sheet/StudySheet.h"
#include "ui/ExportFileChoice.h"
#include "ui/IoErrorLog.h"
#include "ui/MenuSections.h"
#include "ui/OutOfMemory.h"

#include <QDesktopServices>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QUrl>

#include <filesystem>

namespace tasquelo {

namespace {

// The file's URL from its bytes, which it keeps percent-encoded when they
// are not UTF-8.
QUrl FileUrl(const std::string& path)
{
    std::error_code ignored;
    const std::string absolute = std::filesystem::absolute(path, ignored).string();
    return QUrl::fromEncoded("file://" + QByteArray::fromStdString(absolute).toPercentEncoding("/"));
}

constexpr ExportFileType SheetFile{"Save study sheet as", "HTML pages (*.html *.htm)", "html"};

} // namespace

const QString StudySheetExport::ItemCaption = QStringLiteral("学習シートとして書き出し...");

StudySheetExport::StudySheetExport(QPlainTextEdit& editor, const EditorText& text,
                                   const std::optional<Transcriber>& readings, const DocumentState& state,
                                   UserInteraction& user, MenuSections& contextMenu)
    : QObject(&editor)
    , text_(text)
    , readings_(readings)
    , state_(state)
    , user_(user)
{
    setObjectName(QStringLiteral("StudySheetExport"));
    open = [](const std::string& path) { return QDesktopServices::openUrl(FileUrl(path)); };
    contextMenu.Add([this](QMenu& menu) { AddItemTo(menu); });
}

void StudySheetExport::AddItemTo(QMenu& menu)
{
    QAction* item = menu.addAction(ItemCaption, this, &StudySheetExport::Export);
    item->setObjectName(QStringLiteral("StudySheetItem"));
    // Tested here and not in the constructor, because the optional it refers to may be filled
    // after this object is made.
    item->setEnabled(readings_.has_value());
}

void StudySheetExport::Export()
{
    // Export is public and can be called without the menu item, and the readings are dereferenced
    // below.
    if (!readings_)
        return;
    const std::string& docFileName = state_.DocFileName;
    const DocumentPathParts suggested = SuggestedExportPlace(docFileName, ".html", "学習シート.html");
    const std::optional<std::string> path = user_.ChooseExportFile(SheetFile, suggested.folder, suggested.fileName);
    if (!path)
        return;
    // For the title and the messages only; writing and opening use the path's own bytes.
    const QString shownPath = QFile::decodeName(QByteArray::fromStdString(*path));

    RunUnlessOutOfMemory(user_, [&] {
        const std::string page = StudySheet(text_.GetText(), *readings_,
                                            ExportTitle(docFileName, shownPath).toStdString());
        // Written the way documents are: whole or not at all, keeping the old
        // file's permissions.
        const IoResult<> saved = DiskDocumentFiles().WriteAll(*path, page);
        if (!saved) {
            LogIoError(saved.Error());
            // Both values go in with one arg call, so a "%2" within the path is not taken for the
            // reason's place.
            user_.Inform(QStringLiteral("学習シートを書き出せませんでした。\n%1\n%2")
                             .arg(shownPath, QString::fromStdString(saved.Error().reason))
                             .toStdString());
            return;
        }
        // A failure here leaves the saved sheet in place.
        if (!open(*path))
            user_.Inform(QStringLiteral("学習シートをブラウザーで開けませんでした。\n%1").arg(shownPath).toStdString());
    });
}

} // namespace tasquelo
