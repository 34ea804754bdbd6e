#include "ui/TForm1.h"

#include "commands/Captions.h"
#include "reading/AddReadings.h"
#include "ui/ClipboardText.h"
#include "ui/EditorContextMenu.h"
#include "ui/EditorZoom.h"
#include "ui/IoErrorLog.h"
#include "ui/MemoEdit.h"
#include "ui/MenuSections.h"
#include "ui/MissingTableHint.h"
#include "ui/OutOfMemory.h"
#include "ui/QtEditorText.h"
#include "ui/QtUserInteraction.h"
#include "ui/ReadAloud.h"
#include "ui/ReadMode.h"
#include "ui/ReadingHighlighter.h"
#include "ui/ReadingPdfExport.h"
#include "ui/StudySheetExport.h"
#include "ui/WaitCursor.h"
#include "ui/WindowIcon.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QUrl>

#include <iostream>

namespace tasquelo {

namespace {

// The editor area at start, below the menu bar.
constexpr int ClientWidth = 507;
constexpr int ClientHeight = 313;

std::vector<std::string> LocalFiles(const QMimeData& data)
{
    std::vector<std::string> paths;
    // The path's bytes as the system gave them: a file name need not be
    // UTF-8, and the URL keeps such bytes percent-encoded.
    for (const QUrl& url : data.urls())
        if (url.isLocalFile())
            paths.push_back(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString());
    return paths;
}

} // namespace

TForm1::TForm1(UserInteraction* interaction, QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowIcon(WindowIcon()); // the boxes and dialogs it owns show it too
    if (interaction == nullptr) {
        ownInteraction_ = std::make_unique<QtUserInteraction>(*this);
        interaction = ownInteraction_.get();
    }
    interaction_ = interaction;

    Memo1 = new MemoEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    setCentralWidget(Memo1);
    // The editor's first event filter: the ones installed after it (the
    // window's, read mode's, reading aloud's) see a key before it does.
    addOns_.zoom = new EditorZoom(*Memo1);
    Memo1->installEventFilter(this);
    editorText_ = new QtEditorText(*Memo1, this);
    connect(editorText_, &QtEditorText::Changed, this, &TForm1::Memo1Change);
    // The editor's context menu also reads aloud and exports the study sheet.
    addOns_.contextMenu = new EditorContextMenu(*Memo1);
    MenuSections& contextMenu = addOns_.contextMenu->Sections();
    // Read mode's item comes first: the reading aloud section stays last.
    addOns_.readMode = new ReadMode(*Memo1, transcriber_, contextMenu);
    addOns_.readAloud = new ReadAloud(*Memo1, transcriber_, *interaction_, contextMenu);
    addOns_.studySheet = new StudySheetExport(*Memo1, *editorText_, transcriber_, state_, *interaction_, contextMenu);
    addOns_.pdf = new ReadingPdfExport(*Memo1, transcriber_, state_, *interaction_,
                                       addOns_.readMode->ViewMenuSections());
    // A word clicked in the read view is spoken.
    connect(addOns_.readMode, &ReadMode::WordClicked, addOns_.readAloud, [this](const QString& word, bool slowly) {
        addOns_.readAloud->Say(word, slowly ? Pace::Slow : Pace::Normal);
    });

    CreateMenu();
    setAcceptDrops(true);
    resize(ClientWidth, ClientHeight + menuBar()->sizeHint().height());
}

TForm1::~TForm1() = default;

void TForm1::CreateMenu()
{
    QMenuBar* MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));

    QMenu* MenuItem1 = MainMenu1->addMenu(QStringLiteral("ファイル"));
    MenuItem1->setObjectName(QStringLiteral("MenuItem1"));
    AddItem(MenuItem1, "MenuItem10", "新規", &TForm1::MenuItem10Click);
    AddItem(MenuItem1, "MenuItem2", "開く...", &TForm1::MenuItem2Click);
    AddItem(MenuItem1, "MenuItem3", "名前をつけて保存...", &TForm1::MenuItem3Click);
    AddItem(MenuItem1, "MenuItem4", "終了", &TForm1::MenuItem4Click);

    QMenu* MenuItem5 = MainMenu1->addMenu(QStringLiteral("編集"));
    MenuItem5->setObjectName(QStringLiteral("MenuItem5"));
    AddItem(MenuItem5, "MenuItem7", "コピー (Ctrl+C)", &TForm1::MenuItem7Click);
    AddItem(MenuItem5, "MenuItem6", "貼り付け (Ctrl+V)", &TForm1::MenuItem6Click);
    AddItem(MenuItem5, "MenuItem8", "全選択 (Ctrl+A)", &TForm1::MenuItem8Click);
    AddItem(MenuItem5, "MenuItem9", "ふりがな (Ctrl-R)", &TForm1::MenuItem9Click);
}

QAction* TForm1::AddItem(QMenu* menu, const char* name, const char* caption, void (TForm1::*handler)())
{
    // The keys named in the captions belong to the editor, not to the items:
    // no item has a shortcut of its own.
    QAction* item = menu->addAction(QString::fromUtf8(caption));
    item->setObjectName(QString::fromUtf8(name));
    connect(item, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    return item;
}

bool TForm1::FormCreate(const std::vector<std::string>& arguments, const std::filesystem::path& tablePath)
{
    state_.DocModified = false;
    state_.DocFileName.clear();
    SetCaption(MainCaption);

    Result<Transcriber, TableError> readings = Transcriber::FromTableFile(tablePath);
    if (!readings) {
        const TableError& error = readings.Error();
        // The box shows the message users know; whoever writes tables also
        // needs to know where the fault is, and for a table that is not there,
        // where it was looked for.
        if (error.io) {
            LogIoError(*error.io);
            std::error_code ignored;
            if (error.io->kind == IoErrorKind::NotFound)
                std::cerr << MissingTableHint(std::filesystem::absolute(tablePath, ignored));
        } else {
            std::cerr << tablePath.string() << ": " << error.Where() << '\n';
        }
        interaction_->Inform(error.Message());
        return false;
    }
    transcriber_.emplace(std::move(*readings));
    addOns_.highlighter = new ReadingHighlighter(*Memo1, *transcriber_);

    if (arguments.size() == 1)
        OpenCommandLineDocument(arguments.front());

    created_ = true;
    return true;
}

void TForm1::SetCaption(std::string_view caption)
{
    setWindowTitle(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
}

EditorText& TForm1::Editor()
{
    return *editorText_;
}

void TForm1::Memo1Change()
{
    if (created_)
        state_.DocModified = true;
}

void TForm1::Memo1KeyPress(const QKeyEvent& event)
{
    // Matched by key and modifier: the character that comes with Ctrl+R is
    // not the same on every platform (X11 gives 18, Qt's test events "r").
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (event.key() == Qt::Key_R && modifiers == Qt::ControlModifier)
        MenuItem9Click();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Memo1 && event->type() == QEvent::KeyPress)
        Memo1KeyPress(static_cast<const QKeyEvent&>(*event));
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::MenuItem7Click()
{
    SetClipboardText(editorText_->SelectedText());
}

void TForm1::MenuItem6Click()
{
    const WaitCursor wait;
    editorText_->SetText(GetClipboardText());
}

void TForm1::MenuItem8Click()
{
    editorText_->SelectAll();
}

void TForm1::MenuItem9Click()
{
    if (!transcriber_)
        return; // no table: FormCreate did not get that far
    RunUnlessOutOfMemory(*interaction_, [this] {
        const WaitCursor wait;
        // The new text is the old one with a reading under every line: the
        // readings go in, in one step, and the lines stay as they are. Qt then
        // records only what was added for the undo, where replacing the whole
        // text would keep the old one too. Every reading is made before the
        // editor is touched, so that when memory runs out on the way, the old
        // text is still there as it was. The old text, taken out for the
        // readings, is let go before they go in.
        const LineInsertions readings = ReadingLines(editorText_->GetText(), *transcriber_);
        editorText_->InsertLines(readings);
    });
}

void TForm1::closeEvent(QCloseEvent* event)
{
    if (FormClose()) {
        addOns_.readAloud->Stop(); // the voice goes with the window
        event->accept();
    } else
        event->ignore();
}

void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    if (!LocalFiles(*event->mimeData()).empty())
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event)
{
    const std::vector<std::string> paths = LocalFiles(*event->mimeData());
    if (paths.empty())
        return;
    event->acceptProposedAction();
    FormDropFiles(paths);
}

} // namespace tasquelo
