// The editor operations the commands use, and the change event: raised once
// for every real change of the text, whoever makes it, and for nothing else.
#include "ui/MemoEdit.h"
#include "ui/QtEditorText.h"

#include <QInputMethodEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

#include <string>

using namespace tasquelo;

// Lets QTest::addColumn and QFETCH carry std::string, so the rows hold exact bytes rather than
// text converted to QString.
Q_DECLARE_METATYPE(std::string)

namespace {

// An editor, its adapter and a spy on the adapter's change event. The order of the members
// matters: `text` is built on `memo` and `changes` on `text`, and they are destroyed in reverse.
struct Editor {
    MemoEdit memo;
    QtEditorText text{memo};
    QSignalSpy changes{&text, &QtEditorText::Changed};

    explicit Editor(const std::string& initial = {})
    {
        // Loading the initial text can itself raise a change, so the spy is emptied and the counts
        // start at the test's first operation. The undo history is not cleared here.
        text.SetText(initial);
        changes.clear();
    }
    void Select(int from, int to)
    {
        // The first setPosition moves anchor and caret together, the second only the caret, so
        // `from` greater than `to` selects backwards. Positions are the document's, where a line
        // break counts as one.
        QTextCursor cursor = memo.textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        memo.setTextCursor(cursor);
    }
};

} // namespace

// QTest runs each private slot as a test; a slot with the same name plus _data supplies its rows.
class EditorTextTest : public QObject {
    Q_OBJECT

private slots:
    void Operations_data()
    {
        QTest::addColumn<std::string>("initial");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<std::string>("argument");
        QTest::addColumn<std::string>("expected");
        QTest::addColumn<int>("changeEvents");

        // In each row `initial` is loaded before counting starts, so the last column counts only
        // what the operation raises.
        QTest::newRow("set: lone LF becomes CR LF")
            << std::string() << "set" << std::string("a\nb") << std::string("a\r\nb") << 1;
        QTest::newRow("set: lone CR becomes CR LF")
            << std::string() << "set" << std::string("a\rb") << std::string("a\r\nb") << 1;
        QTest::newRow("set: LF CR is two breaks")
            << std::string() << "set" << std::string("\n\r") << std::string("\r\n\r\n") << 1;
        QTest::newRow("set: final break kept")
            << std::string() << "set" << std::string("a\r\n") << std::string("a\r\n") << 1;
        QTest::newRow("set: blank lines kept")
            << std::string() << "set" << std::string("\r\n\r\na\r\n\r\n") << std::string("\r\n\r\na\r\n\r\n") << 1;
        QTest::newRow("set: same text, no change")
            << std::string("a\r\nb") << "set" << std::string("a\r\nb") << std::string("a\r\nb") << 0;
        // The argument differs from the text in bytes, but its lone LF becomes CR LF and then
        // nothing is left to change.
        QTest::newRow("set: same once normalised")
            << std::string("a\r\nb") << "set" << std::string("a\nb") << std::string("a\r\nb") << 0;
        QTest::newRow("set: same text, bytes that are not UTF-8 and a character beyond U+FFFF")
            << std::string("a\xff\r\n\xf0\x9f\x98\x80\xe9\r\n") << "set"
            << std::string("a\xff\r\n\xf0\x9f\x98\x80\xe9\r\n") << std::string("a\xff\r\n\xf0\x9f\x98\x80\xe9\r\n")
            << 0;
        // Both texts are six bytes long and differ only in the last one, so comparing lengths
        // would not notice the change.
        QTest::newRow("set: another text of the same length")
            << std::string("ab\r\ncd") << "set" << std::string("ab\r\ncx") << std::string("ab\r\ncx") << 1;
        QTest::newRow("set: empty on empty") << std::string() << "set" << std::string() << std::string() << 0;
        QTest::newRow("set: replaces everything")
            << std::string("old\r\ntext") << "set" << std::string("new") << std::string("new") << 1;
        QTest::newRow("clear") << std::string("a\r\nb") << "clear" << std::string() << std::string() << 1;
        QTest::newRow("clear: empty") << std::string() << "clear" << std::string() << std::string() << 0;
    }

    void Operations()
    {
        QFETCH(std::string, initial);
        QFETCH(QString, operation);
        QFETCH(std::string, argument);
        QFETCH(std::string, expected);
        QFETCH(int, changeEvents);

        Editor editor(initial);
        // An operation other than "set" runs Clear, and the row's argument is then unused.
        if (operation == "set")
            editor.text.SetText(argument);
        else
            editor.text.Clear();
        QCOMPARE(editor.text.GetText(), expected);
        QCOMPARE(editor.changes.count(), changeEvents);
    }

    void Selection_data()
    {
        QTest::addColumn<std::string>("text");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<std::string>("selected");
        QTest::newRow("nothing selected") << std::string("abc") << 1 << 1 << std::string();
        QTest::newRow("within a line") << std::string("abc") << 1 << 3 << std::string("bc");
        // The break is one position but two bytes: a is at 0, b at 1, the break at 2 and c at 3,
        // so 1 to 4 covers three positions and gives the four bytes of "b\r\nc".
        QTest::newRow("across a break") << std::string("ab\r\ncd") << 1 << 4 << std::string("b\r\nc");
        QTest::newRow("backwards") << std::string("ab\r\ncd") << 4 << 1 << std::string("b\r\nc");
    }

    void Selection()
    {
        QFETCH(std::string, text);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(std::string, selected);
        Editor editor(text);
        editor.Select(from, to);
        QCOMPARE(editor.text.SelectedText(), selected);
    }

    void SelectAll()
    {
        Editor empty;
        empty.text.SelectAll();
        QVERIFY(!empty.memo.textCursor().hasSelection());

        Editor full("ab\r\n\r\ncd\r\n");
        full.text.SelectAll();
        QCOMPARE(full.text.SelectedText(), std::string("ab\r\n\r\ncd\r\n"));
        QCOMPARE(full.changes.count(), 0);
    }

    // Every edit by the user's keys is one change event; what changes no text
    // (moving, selecting, an input method's text still being composed, typing
    // a character over the same character) is none.
    void ChangeEventsFromTheKeyboard()
    {
        // Two typed letters make "holaxy" with two events; Backspace and Return add one each,
        // which gives four events and "holax" with a break after it.
        Editor editor("hola");
        editor.memo.setFocus();
        editor.memo.moveCursor(QTextCursor::End);
        QTest::keyClicks(&editor.memo, "xy");
        QCOMPARE(editor.changes.count(), 2);
        QTest::keyClick(&editor.memo, Qt::Key_Backspace);
        QTest::keyClick(&editor.memo, Qt::Key_Return);
        QCOMPARE(editor.changes.count(), 4);
        QCOMPARE(editor.text.GetText(), std::string("holax\r\n"));

        editor.changes.clear();
        QTest::keyClick(&editor.memo, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(&editor.memo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&editor.memo, Qt::Key_Right);
        QCOMPARE(editor.changes.count(), 0);

        // Typing h over the selected h replaces the letter with itself, so the text stays equal
        // and no event is due.
        editor.Select(0, 1);
        QTest::keyClick(&editor.memo, Qt::Key_H);
        QCOMPARE(editor.changes.count(), 0);
        // Typing dropped the selection, so the first letter is selected again; without this the j
        // would be inserted after the h.
        editor.Select(0, 1);
        QTest::keyClick(&editor.memo, Qt::Key_J);
        QCOMPARE(editor.changes.count(), 1);
        QCOMPARE(editor.text.GetText(), std::string("jolax\r\n"));

        // Undo changes the text too and counts as an event: one for the j, one for taking it back.
        QTest::keyClick(&editor.memo, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor.changes.count(), 2);
        QCOMPARE(editor.text.GetText(), std::string("holax\r\n"));
    }

    void ChangeEventsFromAnInputMethod()
    {
        Editor editor("hola\r\nmundo");
        editor.memo.setFocus();
        editor.memo.moveCursor(QTextCursor::End);
        // Each event replaces the composed text of the one before. None carries a commit string,
        // so GetText must not show any of it.
        for (const char* preedit : {"k", "ka", "かん", "漢"}) {
            QInputMethodEvent composing(QString::fromUtf8(preedit), {});
            QCoreApplication::sendEvent(&editor.memo, &composing);
        }
        QCOMPARE(editor.changes.count(), 0);
        QCOMPARE(editor.text.GetText(), std::string("hola\r\nmundo"));

        // Committing ends the composition and puts the character into the text: one event, however
        // many steps the composing took.
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("漢"));
        QCoreApplication::sendEvent(&editor.memo, &commit);
        QCOMPARE(editor.changes.count(), 1);
        QCOMPARE(editor.text.GetText(), std::string("hola\r\nmundo漢"));
    }

    // Shift+Enter would put U+2028 into the line where the user sees a new line.
    void ShiftEnterStartsARealLine()
    {
        Editor editor("ab");
        editor.memo.moveCursor(QTextCursor::End);
        QTest::keyClick(&editor.memo, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClick(&editor.memo, Qt::Key_C);
        QCOMPARE(editor.text.GetText(), std::string("ab\r\nc"));
    }

    void TabMovesTheFocusInsteadOfInserting()
    {
        // A second editor is needed to receive the focus, and the window must be shown, since a
        // widget in a hidden window does not have the keyboard focus.
        QWidget window;
        auto* memo = new MemoEdit(&window);
        auto* other = new MemoEdit(&window);
        other->move(0, 200);
        QtEditorText text(*memo);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        memo->setFocus();
        QTest::keyClick(memo, Qt::Key_Tab);
        QCOMPARE(text.GetText(), std::string());
        QVERIFY(other->hasFocus());
    }

    void ForgottenHistoryCannotBeUndone()
    {
        // Replacing the first text is the one event expected. Ctrl+Z must add none, so a count of
        // 1 at the end also shows that undo did nothing.
        Editor editor("otro documento");
        editor.text.SetText("documento cargado");
        editor.text.ForgetUndoHistory();
        QTest::keyClick(&editor.memo, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor.text.GetText(), std::string("documento cargado"));
        QCOMPARE(editor.changes.count(), 1);
    }

    // Lines put in go after the lines they were asked for, as one change and
    // one undo step; nothing to put in is no change.
    void InsertedLines_data()
    {
        // `after` and `lines` run in parallel: lines[i] goes in after line after[i], counted from
        // zero in the initial text.
        QTest::addColumn<std::string>("initial");
        QTest::addColumn<QList<int>>("after");
        QTest::addColumn<QByteArrayList>("lines");
        QTest::addColumn<std::string>("expected");

        QTest::newRow("nothing") << std::string("a\r\nb") << QList<int>{} << QByteArrayList{} << std::string("a\r\nb");
        QTest::newRow("after the first line")
            << std::string("a\r\nb") << QList<int>{0} << QByteArrayList{"x"} << std::string("a\r\nx\r\nb");
        // The numbers refer to the text before the insertion: 2 means c although x and y now stand
        // above it. Lines for the same place keep their order, x before y.
        QTest::newRow("several, after several lines")
            << std::string("a\r\nb\r\nc") << QList<int>{0, 0, 2} << QByteArrayList{"x", "y", "z"}
            << std::string("a\r\nx\r\ny\r\nb\r\nc\r\nz");
        QTest::newRow("after the empty last line")
            << std::string("a\r\n") << QList<int>{1} << QByteArrayList{"x"} << std::string("a\r\n\r\nx");
        QTest::newRow("empty lines into an empty text")
            << std::string() << QList<int>{0, 0} << QByteArrayList{"", ""} << std::string("\r\n\r\n");
        QTest::newRow("past the last line")
            << std::string("a") << QList<int>{7} << QByteArrayList{"x"} << std::string("a\r\nx");
        // The first three bytes are U+2029 in UTF-8, which QTextDocument takes as a paragraph
        // separator; let through as it is, it would split the line in two.
        QTest::newRow("bytes the codec escapes")
            << std::string("\xFF") << QList<int>{0} << QByteArrayList{"\xE2\x80\xA9\xEF\xB7\x90\xC3"}
            << std::string("\xFF\r\n\xE2\x80\xA9\xEF\xB7\x90\xC3");
    }

    void InsertedLines()
    {
        QFETCH(std::string, initial);
        QFETCH(QList<int>, after);
        QFETCH(QByteArrayList, lines);
        QFETCH(std::string, expected);
        Editor editor(initial);
        // Drops the step that loaded the initial text. Otherwise undo would still be available
        // after the insertion is undone, and in the row with nothing to insert it would take back
        // the initial text.
        editor.memo.document()->clearUndoRedoStacks();
        LineInsertions insertions;
        for (qsizetype i = 0; i < after.size(); ++i)
            insertions.AddLineAfter(static_cast<std::size_t>(after[i])).append(lines[i].toStdString());

        editor.text.InsertLines(insertions);
        QCOMPARE(editor.text.GetText(), expected);
        // An insertion, its undo and its redo raise one event each, so the final count is 3; with
        // nothing inserted all three raise none.
        const int changed = after.isEmpty() ? 0 : 1;
        QCOMPARE(editor.changes.count(), changed);
        editor.memo.undo();
        QCOMPARE(editor.text.GetText(), initial);
        QVERIFY(!editor.memo.document()->isUndoAvailable());
        editor.memo.redo();
        QCOMPARE(editor.text.GetText(), expected);
        QCOMPARE(editor.changes.count(), 3 * changed);
    }

    // The caret, the selection and the line at the top of the view stay on
    // the text they were on, also at the end of a line, where the new lines
    // go in.
    void InsertedLinesLeaveTheCaretAndTheViewOnTheirText()
    {
        std::string text;
        for (int i = 0; i < 300; ++i)
            text += "linea " + std::to_string(i) + "\r\n";
        Editor editor(text);
        editor.memo.resize(300, 200);
        editor.memo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor.memo));
        QTextDocument& document = *editor.memo.document();
        // Looks the block up at each call, so the same helper gives the right positions before and
        // after the insertion.
        const auto at = [&](int line, int column) { return document.findBlockByNumber(line).position() + column; };
        // "linea 150" has nine characters, so column 9 is just where the new line goes in: a caret
        // that moved along with the inserted text would end up on the wrong line.
        editor.Select(at(10, 2), at(150, 9)); // the end of "linea 150"
        editor.memo.verticalScrollBar()->setValue(140);
        QCoreApplication::processEvents();
        QCOMPARE(editor.memo.cursorForPosition(QPoint(0, 0)).blockNumber(), 140);

        LineInsertions everyOther;
        for (std::size_t line = 0; line < 300; ++line)
            everyOther.AddLineAfter(line).append("nueva");
        editor.text.InsertLines(everyOther);
        QCoreApplication::processEvents();
        const QTextCursor caret = editor.memo.textCursor();
        QCOMPARE(caret.anchor(), at(20, 2));
        QCOMPARE(caret.position(), at(300, 9));
        QCOMPARE(editor.memo.cursorForPosition(QPoint(0, 0)).blockNumber(), 280);
    }

    // The lines put in are known for what they hold: an input method
    // composing in one of them, or in a line that was there, changes nothing.
    void ComposingInInsertedLinesIsNoChange()
    {
        Editor editor("hola\r\nmundo");
        LineInsertions insertions;
        insertions.AddLineAfter(0).append("uno");
        insertions.AddLineAfter(1).append("dos");
        editor.text.InsertLines(insertions);
        editor.memo.setFocus();
        for (const int line : {0, 1, 2, 3}) {
            editor.changes.clear();
            QTextCursor cursor(editor.memo.document()->findBlockByNumber(line));
            cursor.movePosition(QTextCursor::EndOfBlock);
            editor.memo.setTextCursor(cursor);
            for (const char* preedit : {"k", "ka", "かん"}) {
                QInputMethodEvent composing(QString::fromUtf8(preedit), {});
                QCoreApplication::sendEvent(&editor.memo, &composing);
            }
            // An event with neither composed nor committed text cancels the composition, which
            // must leave the line as it was and raise nothing.
            QInputMethodEvent cancelled;
            QCoreApplication::sendEvent(&editor.memo, &cancelled);
            QCOMPARE(editor.changes.count(), 0);
        }
        QCOMPARE(editor.text.GetText(), std::string("hola\r\nuno\r\nmundo\r\ndos"));
    }

    void ReplacementIsOneUndoStep()
    {
        Editor editor;
        editor.text.SetText("uno\r\ndos");
        editor.text.SetText("tres\r\ncuatro\r\ncinco");
        QCOMPARE(editor.changes.count(), 2);
        // A single undo must bring back both old lines at once, not stop at an emptied text
        // halfway, and it is the third event after the two SetText calls.
        editor.memo.undo();
        QCOMPARE(editor.text.GetText(), std::string("uno\r\ndos"));
        QCOMPARE(editor.changes.count(), 3);
    }
};

// Creates the QApplication the widgets need and runs the slots. The moc output is included after
// it because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(EditorTextTest)
#include "EditorTextTest.moc"
