#include "ui/StudySheetExport.h"

#include "document/DiskDocumentFiles.h"
#include "sheet/StudySheet.h"
#include "ui/EditorContextMenu.h"
#include "ui/ExportFileChoice.h"
#include "ui/IoErrorLog.h"
#include "ui/OutOfMemory.h"
#include "ui/TForm1.h"

#include <QDesktopServices>
#include <QFile>
#include <QMenu>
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

StudySheetExport::StudySheetExport(TForm1& window, EditorContextMenu& contextMenu) : QObject(&window), window_(window)
{
    setObjectName(QStringLiteral("StudySheetExport"));
    open = [](const std::string& path) { return QDesktopServices::openUrl(FileUrl(path)); };
    contextMenu.Sections().Add([this](QMenu& menu) { AddItemTo(menu); });
}

void StudySheetExport::AddItemTo(QMenu& menu)
{
    QAction* item = menu.addAction(ItemCaption, this, &StudySheetExport::Export);
    item->setObjectName(QStringLiteral("StudySheetItem"));
    item->setEnabled(window_.Readings() != nullptr);
}

void StudySheetExport::Export()
{
    const Transcriber* readings = window_.Readings();
    if (readings == nullptr)
        return;
    const std::string& docFileName = window_.State().DocFileName;
    const DocumentPathParts suggested = SuggestedExportPlace(docFileName, ".html", "学習シート.html");
    const std::optional<std::string> path = window_.Interaction().ChooseExportFile(SheetFile, suggested.folder,
                                                                                   suggested.fileName);
    if (!path)
        return;
    const QString shownPath = QFile::decodeName(QByteArray::fromStdString(*path));

    RunUnlessOutOfMemory(window_.Interaction(), [&] {
        const std::string page = StudySheet(window_.Editor().GetText(), *readings,
                                            ExportTitle(docFileName, shownPath).toStdString());
        // Written the way documents are: whole or not at all, keeping the old
        // file's permissions.
        const IoResult<> saved = DiskDocumentFiles().WriteAll(*path, page);
        if (!saved) {
            LogIoError(saved.Error());
            window_.Interaction().Inform(QStringLiteral("学習シートを書き出せませんでした。\n%1\n%2")
                                             .arg(shownPath, QString::fromStdString(saved.Error().reason))
                                             .toStdString());
            return;
        }
        if (!open(*path))
            window_.Interaction().Inform(
                QStringLiteral("学習シートをブラウザーで開けませんでした。\n%1").arg(shownPath).toStdString());
    });
}

} // namespace tasquelo
