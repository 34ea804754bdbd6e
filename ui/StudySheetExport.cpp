#include "ui/StudySheetExport.h"

#include "document/DiskDocumentFiles.h"
#include "document/IoErrorLog.h"
#include "sheet/StudySheet.h"
#include "ui/FileTypeIconProvider.h"
#include "ui/MemoEdit.h"
#include "ui/TForm1.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QUrl>

namespace tasquelo {

namespace {

std::optional<QString> ChooseWithDialog(QWidget* owner, const QString& suggested)
{
    // Like the window's other file dialogs, its title and filter are in English.
    FileTypeIconProvider icons;
    QFileDialog dialog(owner, QStringLiteral("Save study sheet as"), QString(),
                       QStringLiteral("HTML pages (*.html *.htm)"));
    dialog.setIconProvider(&icons);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("html"));
    dialog.selectFile(suggested);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

// The document's own name with .html, beside it; for a text without a file,
// a name in the dialog's own folder.
QString SuggestedPath(const std::string& docFileName)
{
    if (docFileName.empty())
        return QStringLiteral("学習シート.html");
    const QFileInfo document(QString::fromStdString(docFileName));
    return document.dir().filePath(document.completeBaseName() + QStringLiteral(".html"));
}

} // namespace

const QString StudySheetExport::ItemCaption = QStringLiteral("学習シートとして書き出し...");

StudySheetExport::StudySheetExport(TForm1& window) : QObject(&window), window_(window)
{
    setObjectName(QStringLiteral("StudySheetExport"));
    chooseFile = [this](const QString& suggested) { return ChooseWithDialog(&window_, suggested); };
    open = [](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };

    MemoEdit* editor = window_.Memo1;
    editor->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(editor, &QWidget::customContextMenuRequested, this, [this, editor](const QPoint& position) {
        QMenu* menu = CreateContextMenu(position);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(editor->viewport()->mapToGlobal(position));
    });
}

QMenu* StudySheetExport::CreateContextMenu(const QPoint& position)
{
    QMenu* menu = window_.Memo1->createStandardContextMenu(position);
    menu->addSeparator();
    QAction* item = menu->addAction(ItemCaption, this, &StudySheetExport::Export);
    item->setObjectName(QStringLiteral("StudySheetItem"));
    item->setEnabled(window_.Readings() != nullptr);
    return menu;
}

void StudySheetExport::Export()
{
    const Transcriber* readings = window_.Readings();
    if (readings == nullptr)
        return;
    const std::string& docFileName = window_.State().DocFileName;
    const std::optional<QString> path = chooseFile(SuggestedPath(docFileName));
    if (!path)
        return;

    const QString title = docFileName.empty() ? QFileInfo(*path).completeBaseName()
                                              : QFileInfo(QString::fromStdString(docFileName)).fileName();
    const std::string page = StudySheet(window_.Editor().GetText(), *readings, title.toStdString());
    // Written the way documents are: whole or not at all, keeping the old
    // file's permissions.
    const IoResult<> saved = DiskDocumentFiles().WriteAll(QFile::encodeName(*path).toStdString(), page);
    if (!saved) {
        LogIoError(saved.Error());
        window_.Interaction().Inform(QStringLiteral("学習シートを書き出せませんでした。\n%1\n%2")
                                         .arg(*path, QString::fromStdString(saved.Error().reason))
                                         .toStdString());
        return;
    }
    if (!open(*path))
        window_.Interaction().Inform(
            QStringLiteral("学習シートをブラウザーで開けませんでした。\n%1").arg(*path).toStdString());
}

} // namespace tasquelo
