#pragma once

#include "commands/DocumentCommands.h"
#include "commands/DocumentState.h"
#include "commands/DocumentWindow.h"
#include "commands/EditorText.h"
#include "commands/UserInteraction.h"
#include "document/DiskDocumentFiles.h"
#include "reading/Transcriber.h"
#include "table/TableLoader.h"
#include "ui/BusyDocumentFiles.h"
#include "ui/IoErrorLog.h"

#include <QMainWindow>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QMenu;

namespace tasquelo {

class EditorContextMenu;
class EditorZoom;
class MemoEdit;
class QtEditorText;
class ReadAloud;
class ReadMode;
class ReadingHighlighter;
class ReadingPdfExport;
class StudySheetExport;

// The main window's add-ons, each owned by its editor; the highlighter is
// there from FormCreate on, once the table has loaded.
struct TForm1AddOns {
    EditorZoom* zoom = nullptr;
    EditorContextMenu* contextMenu = nullptr;
    ReadMode* readMode = nullptr;
    ReadAloud* readAloud = nullptr;
    StudySheetExport* studySheet = nullptr;
    ReadingPdfExport* pdf = nullptr;
    ReadingHighlighter* highlighter = nullptr;
};

// The program's only window: a menu bar over one editor, Memo1, that fills the
// rest of it. The handlers carry the names of the components they belong to.
//
// What the window does beyond the menu bar lives in add-ons (zoom, the
// reading look, read mode, reading aloud, the exports, and the context menu
// they share), and every add-on follows one convention:
// - it is a named member of the window (TForm1AddOns), made once, here;
// - it is a QObject that belongs to the editor (parented to it), so it lives
//   and dies with the editor;
// - its constructor is given everything it works with: the editor, the
//   table's transcriber (the window's optional, empty until FormCreate has
//   loaded the table), the document state it reads, the user interaction that
//   asks and tells, and the menu sections (MenuSections) it adds its items
//   to. The reading look, which has nothing to do without a table, is made
//   once the table is there, and given the table itself;
// - it never reaches back into the window: no TForm1, no Memo1, no State().
// The window only makes and wires them.
class TForm1 : public QMainWindow, public DocumentWindow {
    Q_OBJECT
public:
    // `interaction` replaces the Qt boxes and dialogs (tests script it); the
    // window does not own it. Null: the window's own Qt boxes and dialogs.
    explicit TForm1(UserInteraction* interaction = nullptr, QWidget* parent = nullptr);
    ~TForm1() override;

    // The start-up work before the window is shown: resets the document state,
    // loads the reading table and opens the document named by a single
    // argument. Returns false after a table failure, whose message has then
    // been shown: the process must end without showing the window. Changes of
    // the text made here raise no change event.
    bool FormCreate(const std::vector<std::string>& arguments,
                    const std::filesystem::path& tablePath = DefaultTableFileName);

    // File menu.
    void MenuItem10Click(); // New
    void MenuItem2Click();  // Open...
    void MenuItem3Click();  // Save As...
    void MenuItem4Click();  // Exit
    // Edit menu.
    void MenuItem7Click(); // Copy: the selection to the clipboard
    void MenuItem6Click(); // Paste: the clipboard's text replaces the whole text
    void MenuItem8Click(); // Select all
    void MenuItem9Click(); // Readings: a katakana line under every line

    // The editor's change event.
    void Memo1Change();
    // A key pressed in the editor; Ctrl+R runs the reading command (the editor
    // still gets the key).
    void Memo1KeyPress(const QKeyEvent& event);
    // Files dropped on the window, in the order the system lists them.
    void FormDropFiles(const std::vector<std::string>& paths);
    // The window is asked to close; returns false when it must stay open.
    bool FormClose();

    void SetCaption(std::string_view caption) override;
    void RequestClose() override;

    // What the commands work on.
    EditorText& Editor();
    UserInteraction& Interaction() { return *interaction_; }
    DocumentState& State() { return state_; }
    const Transcriber* Readings() const { return transcriber_ ? &*transcriber_ : nullptr; }
    // The add-ons, for tests and benchmarks to reach.
    const TForm1AddOns& AddOns() const { return addOns_; }

    MemoEdit* Memo1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateMenu();
    QAction* AddItem(QMenu* menu, const char* name, const char* caption, void (TForm1::*handler)());
    // Start-up, last step: the document named on the command line.
    void OpenCommandLineDocument(const std::string& path);
    // The document commands, over this window, its editor, its boxes and the
    // disk.
    DocumentCommands& Documents();

    std::unique_ptr<UserInteraction> ownInteraction_;
    UserInteraction* interaction_ = nullptr;
    QtEditorText* editorText_ = nullptr;
    TForm1AddOns addOns_;
    DocumentState state_;
    std::optional<Transcriber> transcriber_;
    bool created_ = false; // FormCreate has finished: change events count
    DiskDocumentFiles documentFiles_;
    BusyDocumentFiles busyFiles_{documentFiles_};
    QtWarningLog log_;
    std::unique_ptr<DocumentCommands> documents_;
};

} // namespace tasquelo
