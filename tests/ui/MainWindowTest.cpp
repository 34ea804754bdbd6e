// The main window: its menu, its editor's place, the reading command from
// the menu and from Ctrl+R, the menu's clipboard commands and undo.
#include "CreatedWindow.h"

#include "support/ProgramTexts.h"
#include "support/ScriptedInteraction.h"
#include "ui/ClipboardText.h"
#include "ui/MemoEdit.h"
#include "ui/QtEditorText.h"
#include "ui/TForm1.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <string>

using namespace tasquelo;

namespace {

// A window past FormCreate, with the rules o → オ and la → ラ.
struct Window : test::CreatedWindow {
    // Lines come back separated by CR LF, so expected strings are spelled with \r\n even where the
    // clipboard was given a bare \n.
    std::string Text() { return form.Editor().GetText(); }
    // Looks the action up by object name at any depth under the form. An unknown name gives null
    // and callers use the result at once, so the name must match exactly, as "MenuItem9" does.
    QAction* Item(const char* name) { return form.findChild<QAction*>(QString::fromLatin1(name)); }
    // Positions are the document's own: a line break counts as one although Text() gives two bytes
    // for it, and ñ counts as one although it takes two bytes in UTF-8. The first setPosition
    // places the anchor, the second drags the caret away from it; equal arguments, as in Select(3,
    // 3), give a bare caret. textCursor() returns a copy, so the change shows only after
    // setTextCursor.
    void Select(int from, int to)
    {
        QTextCursor cursor = form.Memo1->textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        form.Memo1->setTextCursor(cursor);
    }
    // Starts from a text as if it had been loaded: unmodified, nothing to undo.
    void Load(const std::string& text)
    {
        form.Editor().SetText(text);
        // With the history empty, a test can tell from isUndoAvailable() whether its own command
        // added a step, and how many undos take it back.
        form.Memo1->document()->clearUndoRedoStacks();
        // Reset last, so that whatever the steps above did to the flag is wiped out.
        form.State().DocModified = false;
    }
};

} // namespace

// Each test creates a form of its own, but they share the application's clipboard, so a test that
// pastes puts its own content there first.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // The key names in the captions are plain text: no action may carry a shortcut. The keys
    // themselves are tested by sending them to the editor.
    void MenuBarHoldsTheItemsInOrderWithoutShortcuts()
    {
        Window window;
        // Each entry is menu title, caption and object name, as the loop below joins them. The
        // names do not follow the order (7, 6, 8, 9 under 編集), so the list pins both the order and
        // the names that Item() searches for.
        const QStringList expected = {
            "ファイル: 新規 MenuItem10",
            "ファイル: 開く... MenuItem2",
            "ファイル: 名前をつけて保存... MenuItem3",
            "ファイル: 終了 MenuItem4",
            "編集: コピー (Ctrl+C) MenuItem7",
            "編集: 貼り付け (Ctrl+V) MenuItem6",
            "編集: 全選択 (Ctrl+A) MenuItem8",
            "編集: ふりがな (Ctrl-R) MenuItem9",
        };
        QStringList actual;
        // Relies on each entry of the bar having a submenu. A separator would count as an entry
        // with an empty caption and make the lists differ.
        for (QAction* menu : window.form.menuBar()->actions()) {
            for (QAction* item : menu->menu()->actions()) {
                actual << menu->text() + ": " + item->text() + " " + item->objectName();
                QVERIFY2(item->shortcuts().isEmpty(), qPrintable(item->text()));
            }
        }
        QCOMPARE(actual, expected);
    }

    void StartsWithTheCaptionAndTheClientAreaOfTheDesign()
    {
        Window window;
        QCOMPARE(window.form.windowTitle(), QString::fromStdString(test::Caption));
        window.form.show();
        // The layout gives the editor its final place only once the window is shown, so geometry
        // is read after this wait.
        QVERIFY(QTest::qWaitForWindowExposed(&window.form));
        QCOMPARE(window.form.Memo1->size(), QSize(507, 313));
        // QRect::bottom() is top + height - 1, hence the + 1: a menu bar 22 pixels high at 0 has
        // its bottom at 21, and the editor must start at 22.
        QCOMPARE(window.form.Memo1->geometry().top(), window.form.menuBar()->geometry().bottom() + 1);
    }

    // The picture built into the program renders, and the window wears it
    // where no icon theme offers one (the search path is emptied so that an
    // icon installed on this machine cannot stand in for it).
    void BuiltInIconRenders()
    {
        const QImage builtIn = QIcon(QStringLiteral(":/tasquelo/tasquelo.svg")).pixmap(64).toImage();
        QVERIFY2(!builtIn.isNull(), "the picture is not built in, or SVG cannot be drawn");
        QTemporaryDir noThemes;
        const QStringList oldPaths = QIcon::themeSearchPaths();
        QIcon::setThemeSearchPaths({noThemes.path()});
        // The temporary window is created while the search path is empty and lives to the end of
        // this statement; the image outlives it.
        const QImage worn = Window().form.windowIcon().pixmap(64).toImage();
        // The search path belongs to the whole process. It is restored before the comparison
        // because a failing QCOMPARE returns at once and would leave it changed for later tests.
        QIcon::setThemeSearchPaths(oldPaths);
        QCOMPARE(worn, builtIn);
    }

    void ReadingCommandWritesAReadingUnderEveryLine()
    {
        Window window;
        // "Hola" has no rule for its h, which stays in lower case, then o gives オ and la gives ラ:
        // hオラ. The empty line gets no reading line, and the last line gains the break it lacked.
        window.Load("Hola\r\n\r\nola");
        window.Item("MenuItem9")->trigger();
        QCOMPARE(window.Text(), std::string("Hola\r\nhオラ\r\n\r\nola\r\nオラ\r\n"));
        QVERIFY(window.form.State().DocModified);
    }

    // Even with nothing to read the command writes one line break, which counts as a modification.
    void ReadingCommandOnAnEmptyEditorLeavesOneEmptyLine()
    {
        Window window;
        window.form.MenuItem9Click();
        QCOMPARE(window.Text(), std::string("\r\n"));
        QVERIFY(window.form.State().DocModified);
    }

    // Ctrl+R, as a key and a modifier, runs the same command as the menu item,
    // and the editor inserts nothing for it.
    void CtrlRRunsTheReadingCommand_data()
    {
        QTest::addColumn<int>("modifiers");
        // The modifiers travel through the table as int and are turned back into flags before the
        // key is sent.
        QTest::newRow("Ctrl+R") << int(Qt::ControlModifier);
        QTest::newRow("Ctrl+Shift+R") << int(Qt::ControlModifier | Qt::ShiftModifier);
    }

    void CtrlRRunsTheReadingCommand()
    {
        QFETCH(int, modifiers);
        // The menu command supplies the expected text, so this test depends only on both ways
        // agreeing, not on the readings themselves.
        Window byMenu;
        byMenu.Load("Hola\r\nla ola");
        byMenu.form.MenuItem9Click();

        Window byKey;
        byKey.Load("Hola\r\nla ola");
        byKey.form.show();
        byKey.form.Memo1->setFocus();
        QTest::keyClick(byKey.form.Memo1, Qt::Key_R, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(byKey.Text(), byMenu.Text());
        // Equal texts alone would not show that the key did anything in this window; the flag
        // does.
        QVERIFY(byKey.form.State().DocModified);
    }

    void OtherRKeysAreNotTheCommand()
    {
        Window window;
        window.Load("Hola");
        // Puts the caret behind "Hola", so that the plain r lands at the end.
        window.form.Memo1->moveCursor(QTextCursor::End);
        QTest::keyClick(window.form.Memo1, Qt::Key_R);
        QCOMPARE(window.Text(), std::string("Holar"));
        QTest::keyClick(window.form.Memo1, Qt::Key_R, Qt::AltModifier);
        QTest::keyClick(window.form.Memo1, Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
        // The reading command adds a line break even to a single line, so the absence of one shows
        // that neither Alt+R nor Ctrl+Alt+R ran it. What else those keys might insert is left
        // open.
        QVERIFY(window.Text().find('\n') == std::string::npos);
    }

    void OneUndoGivesBackTheTextBeforeTheReadings()
    {
        Window window;
        window.Load("Hola\r\nla ola\r\n");
        window.form.Memo1->setFocus();
        QTest::keyClick(window.form.Memo1, Qt::Key_R, Qt::ControlModifier);
        // Without this check the undo below would also pass if the command had changed nothing.
        QCOMPARE_NE(window.Text(), std::string("Hola\r\nla ola\r\n"));
        QTest::keyClick(window.form.Memo1, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window.Text(), std::string("Hola\r\nla ola\r\n"));
        // Load emptied the history, so nothing left after one undo means the readings of both
        // lines formed a single step.
        QVERIFY(!window.form.Memo1->document()->isUndoAvailable());
    }

    void MenuPasteReplacesEverythingAsOneUndoStep()
    {
        Window window;
        window.Load("uno\r\ndos");
        // Selects only the "n" of "uno". The menu's paste must disregard the selection and replace
        // the whole text, unlike Ctrl+V.
        window.Select(1, 2);
        QApplication::clipboard()->setText(QStringLiteral("x\ny"));
        window.Item("MenuItem6")->trigger();
        QCOMPARE(window.Text(), std::string("x\r\ny"));
        QVERIFY(window.form.State().DocModified);
        window.form.Memo1->undo();
        QCOMPARE(window.Text(), std::string("uno\r\ndos"));
    }

    void MenuPasteOfTheSameTextChangesNothing()
    {
        Window window;
        window.Load("uno\r\ndos");
        // The clipboard has \n where the editor's text has \r\n; they must count as the same text,
        // leaving no undo step and no modified flag.
        QApplication::clipboard()->setText(QStringLiteral("uno\ndos"));
        window.form.MenuItem6Click();
        QCOMPARE(window.Text(), std::string("uno\r\ndos"));
        QVERIFY(!window.form.State().DocModified);
        QVERIFY(!window.form.Memo1->document()->isUndoAvailable());
    }

    void MenuPasteWithoutTextEmptiesTheEditor()
    {
        Window window;
        window.Load("uno");
        auto* image = new QMimeData;
        // Only an image type is offered, so there is no text to paste and the old "uno" must go.
        // The clipboard takes ownership of the object.
        image->setData(QStringLiteral("image/png"), QByteArray("\x89PNG", 4));
        QApplication::clipboard()->setMimeData(image);
        window.form.MenuItem6Click();
        QCOMPARE(window.Text(), std::string());
    }

    void KeyboardPasteInsertsAtTheCaret()
    {
        Window window;
        window.Load("uno dos");
        // A bare caret after "uno", where " y" goes in to give "uno y dos".
        window.Select(3, 3);
        QApplication::clipboard()->setText(QStringLiteral(" y"));
        QTest::keyClick(window.form.Memo1, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(window.Text(), std::string("uno y dos"));
        QVERIFY(window.form.State().DocModified);
    }

    void MenuCopyPutsTheSelectionOnTheClipboard()
    {
        Window window;
        // The literal is split after \xB1 because the a of "ana" is a hex digit and would be read
        // as part of the escape. The lone \xFE is not valid UTF-8.
        window.Load("ma\xC3\xB1"
                    "ana\r\n\xFE sol");
        // Position 2 is ñ, 3 to 5 are "ana", 6 is the line break and 7 the \xFE byte, so 2 to 8
        // ends just before the space.
        window.Select(2, 8);
        window.form.MenuItem7Click();
        // As Unicode text the invalid byte can only appear as the replacement character U+FFFD,
        // written here as EF BF BD.
        QCOMPARE(QApplication::clipboard()->text(), QString::fromUtf8("\xC3\xB1"
                                                                      "ana\r\n\xEF\xBF\xBD"));
        // Within the program the bytes come back exactly.
        QCOMPARE(GetClipboardText(), std::string("\xC3\xB1"
                                                 "ana\r\n\xFE"));
        // Pasting replaces the whole document with the copied part, and \xFE must survive the
        // round trip through the clipboard.
        window.form.MenuItem6Click();
        QCOMPARE(window.Text(), std::string("\xC3\xB1"
                                            "ana\r\n\xFE"));
    }

    void MenuCopyWithoutSelectionEmptiesTheClipboard()
    {
        Window window;
        window.Load("uno");
        // Old content makes the difference visible between emptying the clipboard and leaving it
        // alone.
        QApplication::clipboard()->setText(QStringLiteral("old"));
        window.form.MenuItem7Click();
        QCOMPARE(QApplication::clipboard()->text(), QString());
        QCOMPARE(GetClipboardText(), std::string());
    }

    void MenuSelectAll()
    {
        Window empty;
        empty.form.MenuItem8Click();
        QVERIFY(!empty.form.Memo1->textCursor().hasSelection());

        Window window;
        window.Load("uno\r\ndos\r\n");
        window.Item("MenuItem8")->trigger();
        // The final line break belongs to the selection too.
        QCOMPARE(window.form.Editor().SelectedText(), std::string("uno\r\ndos\r\n"));
        QVERIFY(!window.form.State().DocModified);
    }

    // Changes made while the window is being created are not the user's.
    void DocModifiedCountsOnlyChangesAfterFormCreate()
    {
        // The table and the scripted user are declared before the form, so they outlive it; the
        // form holds a pointer to the user.
        test::TableFile table(test::HolaRules);
        ScriptedInteraction user;
        // Built by hand because the Window helper is already past FormCreate, and this test needs
        // to change the text before that call.
        TForm1 form(&user);
        form.Editor().SetText("cargado");
        QVERIFY(form.FormCreate({}, table.Path()));
        QVERIFY(!form.State().DocModified);
        // Setting the text the editor already holds leaves the flag alone; the typed key below
        // sets it.
        form.Editor().SetText("cargado");
        QVERIFY(!form.State().DocModified);
        form.Memo1->moveCursor(QTextCursor::End);
        QTest::keyClick(form.Memo1, Qt::Key_S);
        QVERIFY(form.State().DocModified);
    }

    // The real window has no other widget to take the focus: Tab and
    // Shift+Tab must still never put a TAB into the text.
    void TabInsertsNothing_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier);
        // Qt reports Shift+Tab as a key of its own, Key_Backtab, together with the Shift modifier.
        QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier);
        QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << int(Qt::ControlModifier);
    }

    void TabInsertsNothing()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        Window window;
        window.Load("uno dos");
        window.form.show();
        QVERIFY(QTest::qWaitForWindowActive(&window.form));
        window.form.Memo1->setFocus();
        window.Select(3, 3);
        // The key goes to the window, not straight to the editor, so that it takes the way of a
        // real key through the focus widget.
        QTest::keyClick(window.form.windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // The x proves that the focus and the caret stayed: at position 3 it gives "unox dos",
        // while a lost focus would leave it out and a TAB would show before it.
        QTest::keyClick(window.form.windowHandle(), Qt::Key_X);
        QCOMPARE(window.Text(), std::string("unox dos"));
        QVERIFY(window.form.State().DocModified);
    }

    // Files dragged onto the editor go to the window, never into the text.
    void DroppedFilesAreNotInsertedAsText()
    {
        Window window;
        window.Load("uno");
        auto* files = new QMimeData;
        files->setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/notas.txt"))});
        // The clipboard takes the place of a drag, since QTextEdit inserts pasted and dropped data
        // through the same function.
        QApplication::clipboard()->setMimeData(files);
        window.form.Memo1->paste();
        QCOMPARE(window.Text(), std::string("uno"));

        // A link from a web page is text like any other.
        auto* link = new QMimeData;
        // Has a URL as the files do, but one that is not local and comes with a text of its own;
        // that text is what must be inserted.
        link->setUrls({QUrl(QStringLiteral("https://es.wikipedia.org/wiki/Hola"))});
        link->setText(QStringLiteral(" https://es.wikipedia.org/wiki/Hola"));
        QApplication::clipboard()->setMimeData(link);
        window.form.Memo1->moveCursor(QTextCursor::End);
        window.form.Memo1->paste();
        QCOMPARE(window.Text(), std::string("uno https://es.wikipedia.org/wiki/Hola"));
    }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
