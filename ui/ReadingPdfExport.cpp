/*
 * Adds a menu item that writes the document, as ReadingPdf draws it, to a file the user picks.
 * Export asks for the path first, then draws all pages into memory under a progress box, and only
 * then writes them. So a drawing that is cancelled or fails halfway leaves the chosen file as it
 * was.
 */
#include "ui/ReadingPdfExport.h"

#include "commands/DocumentState.h"
#include "commands/UserInteraction.h"
#include "document/DiskDocumentFiles.h"
#include "reading/Transcriber.h"
#include "ui/ExportFileChoice.h"
#include "ui/IoErrorLog.h"
#include "ui/MenuSections.h"
#include "ui/OutOfMemory.h"
#include "ui/ReadingPdf.h"
#include "ui/WaitCursor.h"

#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QTextDocument>

namespace tasquelo {

namespace {

constexpr ExportFileType PdfFile{"Save as PDF", "PDF documents (*.pdf)", "pdf"};

} // namespace

const QString ReadingPdfExport::ItemCaption = QStringLiteral("PDFとして書き出し...");

ReadingPdfExport::ReadingPdfExport(QPlainTextEdit& editor, const std::optional<Transcriber>& readings,
                                   const DocumentState& state, UserInteraction& user, MenuSections& viewMenu)
    : QObject(&editor)
    , editor_(editor)
    , readings_(readings)
    , state_(state)
    , user_(user)
{
    setObjectName(QStringLiteral("ReadingPdfExport"));
    viewMenu.Add([this](QMenu& menu) { AddItemTo(menu); });
}

void ReadingPdfExport::AddItemTo(QMenu& menu)
{
    QAction* item = menu.addAction(ItemCaption, this, &ReadingPdfExport::Export);
    item->setObjectName(QStringLiteral("ReadingPdfItem"));
    item->setEnabled(readings_.has_value());
}

void ReadingPdfExport::Export()
{
    // Checked here as well as on the item, since *readings_ is used below.
    if (!readings_)
        return;
    const std::string& docFileName = state_.DocFileName;
    const DocumentPathParts suggested = SuggestedExportPlace(docFileName, ".pdf", "ルビ表示.pdf");
    const std::optional<std::string> path = user_.ChooseExportFile(PdfFile, suggested.folder, suggested.fileName);
    if (!path)
        return;
    // Only for messages and the title; the file is written under the path's original bytes.
    const QString shownPath = QFile::decodeName(QByteArray::fromStdString(*path));
    const auto failed = [&](const std::string& reason) {
        // Both values go in through one arg() call, so a "%2" inside a path stays as text and is
        // not filled with the reason.
        user_.Inform(QStringLiteral("PDFを書き出せませんでした。\n%1\n%2")
                         .arg(shownPath, QString::fromStdString(reason))
                         .toStdString());
    };

    RunUnlessOutOfMemory(user_, [&] {
        const QString title = ExportTitle(docFileName, shownPath);
        // Qt takes some milliseconds a page: a long document shows how far
        // it got, and can be given up.
        QTextDocument& document = *editor_.document();
        // Over the window, as every box of the window is.
        QProgressDialog progress(QStringLiteral("PDFを書き出しています..."), QStringLiteral("キャンセル"), 0,
                                 document.blockCount(), editor_.window());
        progress.setObjectName(QStringLiteral("ReadingPdfProgress"));
        progress.setWindowTitle(ItemCaption);
        // setValue handles events while ReadingPdf walks the document's blocks. Blocking the
        // window keeps the user from editing the text during that walk, yet lets the cancel button
        // work.
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(static_cast<int>(progressDelay.count()));
        const QByteArray pdf = ReadingPdf(document, *readings_, editor_.font(), title, [&](int linesDone) {
            progress.setValue(linesDone);
            return !progress.wasCanceled();
        });
        // Asked before isEmpty(), because a cancelled drawing returns no bytes either and would be
        // reported as a failure.
        if (progress.wasCanceled())
            return; // given up: nothing is written
        // The box would not close by itself: with 45 lines the values reported are 0, 20 and 40,
        // never the maximum.
        progress.reset();
        if (pdf.isEmpty()) {
            failed("ページを描画できませんでした。");
            return;
        }
        const WaitCursor busy;
        const IoResult<> saved = DiskDocumentFiles().WriteAll(
            *path, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
        if (!saved) {
            LogIoError(saved.Error());
            failed(saved.Error().reason);
        }
    });
}

} // namespace tasquelo
