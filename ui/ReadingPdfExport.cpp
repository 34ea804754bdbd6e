#include "ui/ReadingPdfExport.h"

#include "document/DiskDocumentFiles.h"
#include "ui/ExportFileChoice.h"
#include "ui/IoErrorLog.h"
#include "ui/MemoEdit.h"
#include "ui/OutOfMemory.h"
#include "ui/ReadMode.h"
#include "ui/ReadingPdf.h"
#include "ui/TForm1.h"
#include "ui/WaitCursor.h"

#include <QFile>
#include <QMenu>
#include <QProgressDialog>
#include <QTextDocument>

namespace tasquelo {

namespace {

constexpr ExportFileType PdfFile{"Save as PDF", "PDF documents (*.pdf)", "pdf"};

} // namespace

const QString ReadingPdfExport::ItemCaption = QStringLiteral("PDFとして書き出し...");

ReadingPdfExport::ReadingPdfExport(TForm1& window, ReadMode& readMode) : QObject(&window), window_(window)
{
    setObjectName(QStringLiteral("ReadingPdfExport"));
    readMode.ViewMenuSections().Add([this](QMenu& menu) { AddItemTo(menu); });
}

void ReadingPdfExport::AddItemTo(QMenu& menu)
{
    QAction* item = menu.addAction(ItemCaption, this, &ReadingPdfExport::Export);
    item->setObjectName(QStringLiteral("ReadingPdfItem"));
    item->setEnabled(window_.Readings() != nullptr);
}

void ReadingPdfExport::Export()
{
    const Transcriber* readings = window_.Readings();
    if (readings == nullptr)
        return;
    const std::string& docFileName = window_.State().DocFileName;
    const DocumentPathParts suggested = SuggestedExportPlace(docFileName, ".pdf", "ルビ表示.pdf");
    const std::optional<std::string> path = window_.Interaction().ChooseExportFile(PdfFile, suggested.folder,
                                                                                   suggested.fileName);
    if (!path)
        return;
    const QString shownPath = QFile::decodeName(QByteArray::fromStdString(*path));
    const auto failed = [&](const std::string& reason) {
        window_.Interaction().Inform(QStringLiteral("PDFを書き出せませんでした。\n%1\n%2")
                                         .arg(shownPath, QString::fromStdString(reason))
                                         .toStdString());
    };

    RunUnlessOutOfMemory(window_.Interaction(), [&] {
        const QString title = ExportTitle(docFileName, shownPath);
        // Qt takes some milliseconds a page: a long document shows how far
        // it got, and can be given up.
        QTextDocument& document = *window_.Memo1->document();
        QProgressDialog progress(QStringLiteral("PDFを書き出しています..."), QStringLiteral("キャンセル"), 0,
                                 document.blockCount(), &window_);
        progress.setObjectName(QStringLiteral("ReadingPdfProgress"));
        progress.setWindowTitle(ItemCaption);
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(static_cast<int>(progressDelay.count()));
        const QByteArray pdf = ReadingPdf(document, *readings, window_.Memo1->font(), title, [&](int linesDone) {
            progress.setValue(linesDone);
            return !progress.wasCanceled();
        });
        if (progress.wasCanceled())
            return; // given up: nothing is written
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
