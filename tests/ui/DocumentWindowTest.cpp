// The document commands in the real window, offscreen: a document named on the
// command line, readings added with Ctrl+R and saved under a new name; a
// command-line document that cannot be read; the close request; files dropped
// on the editor.
#include "CreatedWindow.h"

#include "support/ProgramTexts.h"
#include "support/ScratchFolder.h"
#include "support/ScriptedInteraction.h"
#include "ui/MemoEdit.h"
#include "ui/TForm1.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>

#include <string>

using namespace tasquelo;
using tasquelo::test::Bom;
using tasquelo::test::CaptionOf;

namespace {

// A file's bytes as QTest prints them when they differ.
QByteArray Bytes(const std::string& path)
{
    return QByteArray::fromStdString(test::ReadBytes(path).value_or("<unreadable>"));
}

// The window with the rules o → オ and la → ラ, created with `arguments`.
struct Window : test::CreatedWindow {
    using CreatedWindow::CreatedWindow;
    std::string Text() { return form.Editor().GetText(); }
    void Trigger(const char* item) { form.findChild<QAction*>(QString::fromLatin1(item))->trigger(); }
    std::string Caption() const { return form.windowTitle().toStdString(); }
};

bool AnyWindowVisible()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            return true;
    return false;
}

// Drags `data` onto `target` and drops it there, as the system would.
bool DragAndDrop(QWidget* target, const QMimeData& data)
{
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

} // namespace

class DocumentWindowTest : public QObject {
    Q_OBJECT

private slots:
    void CommandLineDocumentWithReadingsSavedUnderANewName()
    {
        test::ScratchFolder docs;
        docs.Write("cuento.txt", Bom + "Hola\r\nola\r\n");
        Window w({docs.Path("cuento.txt")});
        w.user.savePaths = {docs.Path("leído")};
        w.form.show();
        QCOMPARE(w.Caption(), CaptionOf("cuento.txt"));
        QVERIFY(!w.form.State().DocModified);

        // The text ends with a line break, so the readings end with an empty line.
        QTest::keyClick(w.form.Memo1, Qt::Key_R, Qt::ControlModifier);
        QVERIFY(w.form.State().DocModified);
        w.Trigger("MenuItem3");

        QCOMPARE(w.user.shown.size(), std::size_t(1));
        QCOMPARE(w.user.shown[0].folder, docs.Root() + "/");
        QCOMPARE(w.user.shown[0].fileName, std::string("cuento.txt"));
        QCOMPARE(Bytes(docs.Path("leído.txt")),
                 QByteArray::fromStdString(Bom + "Hola\r\nhオラ\r\nola\r\nオラ\r\n\r\n"));
        QCOMPARE(Bytes(docs.Path("cuento.txt")), QByteArray::fromStdString(Bom + "Hola\r\nola\r\n"));
        QCOMPARE(w.Caption(), CaptionOf("leído.txt"));
        QVERIFY(!w.form.State().DocModified);
        QVERIFY(w.form.close()); // nothing unsaved: no question
        QVERIFY(w.user.AllUsed());
    }

    // Every byte goes through the editor and back: a file in another encoding,
    // loaded after the question and saved, keeps its bytes behind the mark.
    void BytesThatAreNotUtf8SurviveTheWindow()
    {
        test::ScratchFolder docs;
        const std::string foreign = "\x83\x58\x83\x79\x83\x43\x83\x93\r\n\xFF\xC3(\xE3\x82\r\n";
        docs.Write("sjis.txt", foreign);
        Window w({docs.Path("sjis.txt")}, [](ScriptedInteraction& user) { user.answers = {Answer::Yes}; });
        w.user.savePaths = {docs.Path("copia.txt")};
        w.Trigger("MenuItem3");
        QCOMPARE(Bytes(docs.Path("copia.txt")), QByteArray::fromStdString(Bom + foreign));
        QCOMPARE(w.user.Texts(), std::vector<std::string>{test::NotUtf8Question});
    }

    void CommandLineDocumentThatCannotBeReadOpensAnEmptyWindow()
    {
        test::ScratchFolder docs;
        bool visibleAtMessage = true;
        Window w({docs.Path("no-existe.txt")}, [&](ScriptedInteraction& user) {
            user.onShown = [&](const ScriptedInteraction::Shown&) { visibleAtMessage = AnyWindowVisible(); };
        });
        QCOMPARE(w.user.Texts(), std::vector<std::string>{test::AccessError});
        QVERIFY(!visibleAtMessage);
        w.form.show();
        QCOMPARE(w.Text(), std::string());
        QCOMPARE(w.Caption(), test::Caption);
        QVERIFY(!w.form.State().DocModified);

        w.user.savePaths = {std::nullopt};
        w.Trigger("MenuItem3");
        QCOMPARE(w.user.shown.back().fileName, std::string("no-existe.txt"));
    }

    void TwoArgumentsOpenNothing()
    {
        test::ScratchFolder docs;
        docs.Write("a.txt", Bom + "a");
        Window w({docs.Path("a.txt"), docs.Path("a.txt")});
        QCOMPARE(w.Text(), std::string());
        QVERIFY(w.user.shown.empty());
    }

    void FileMenuOpenAndNew_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("typed"); // ASCII only, as keyClicks types
        QTest::newRow("over a draft") << "¿Qué tal?\r\nBien.\r\n"
                                      << "borrador";
        // The same text loads as the file all the same.
        QTest::newRow("over the file's own text") << "hola"
                                                  << "hola";
    }

    void FileMenuOpenAndNew()
    {
        QFETCH(QString, file);
        QFETCH(QString, typed);
        test::ScratchFolder docs;
        docs.Write("notas.txt", Bom + file.toStdString());
        Window w;
        w.form.show();
        QTest::keyClicks(w.form.Memo1, typed);
        QVERIFY(w.form.State().DocModified);

        w.user.answers = {Answer::Ok};
        w.user.openPaths = {docs.Path("notas.txt")};
        w.Trigger("MenuItem2");
        QCOMPARE(w.Text(), file.toStdString());
        QCOMPARE(w.Caption(), CaptionOf("notas.txt"));
        QVERIFY(!w.form.State().DocModified);
        // Undo does not lead back into the draft under the file's name.
        QVERIFY(!w.form.Memo1->document()->isUndoAvailable());

        w.Trigger("MenuItem10"); // nothing unsaved: no question
        QCOMPARE(w.Text(), std::string());
        QVERIFY(!w.form.Memo1->document()->isUndoAvailable());
        QCOMPARE(w.Caption(), test::Caption);
        QVERIFY(!w.form.State().DocModified);
        QVERIFY(w.form.State().DocFileName.empty());
        QCOMPARE(w.user.Texts(), std::vector<std::string>{test::LossWarning});
        QVERIFY(w.user.AllUsed());
    }

    // A Yes to "save?" keeps the window open until the text is saved.
    void ClosingWithUnsavedChanges()
    {
        test::ScratchFolder docs;
        Window w;
        w.form.show();
        QTest::keyClicks(w.form.Memo1, "Buenos dias"); // keyClicks types ASCII only

        w.user.answers = {Answer::Yes};
        w.user.savePaths = {std::nullopt};
        QVERIFY(!w.form.close());
        QVERIFY(w.form.isVisible());

        w.user.answers = {Answer::Cancel};
        QVERIFY(!w.form.close());

        w.user.answers = {Answer::Yes};
        w.user.savePaths = {docs.Path("saludo")};
        w.Trigger("MenuItem4"); // Exit
        QVERIFY(!w.form.isVisible());
        QCOMPARE(Bytes(docs.Path("saludo.txt")), QByteArray::fromStdString(Bom + "Buenos dias"));
        QVERIFY(w.user.AllUsed());
    }

    // Files dropped anywhere on the window, the editor included, open the
    // first one; text dragged within the editor is still inserted.
    void FilesDroppedOnTheEditorOpenTheFirst()
    {
        test::ScratchFolder docs;
        docs.Write("uno.txt", Bom + "primero");
        docs.Write("dos.txt", Bom + "segundo");
        Window w;
        w.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));

        QMimeData text;
        text.setText(QStringLiteral("¡hola!"));
        QVERIFY(DragAndDrop(w.form.Memo1->viewport(), text));
        QCOMPARE(w.Text(), std::string("¡hola!"));

        w.user.answers = {Answer::Ok}; // the text above is unsaved
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(QString::fromStdString(docs.Path("uno.txt"))),
                       QUrl::fromLocalFile(QString::fromStdString(docs.Path("dos.txt")))});
        DragAndDrop(w.form.Memo1->viewport(), files);
        QCOMPARE(w.Text(), std::string("primero"));
        QCOMPARE(w.Caption(), CaptionOf("uno.txt"));
        QVERIFY(!w.form.State().DocModified);
        QCOMPARE(w.user.Texts(), std::vector<std::string>{test::LossWarning});
    }

    // File names are bytes and need not be UTF-8: such a document opens from
    // the command line and from a drop, saves back under its own name, and
    // its name shows in the caption as well as the caption can.
    void NamesThatAreNotUtf8OpenAndSave()
    {
        test::ScratchFolder docs;
        const std::string latin1 = docs.Write("na\xFFme.txt", Bom + "uno");
        const std::string dropped = docs.Write("\xE9t\xE9.txt", Bom + "dos");

        Window w({latin1});
        QCOMPARE(w.Text(), std::string("uno"));
        QCOMPARE(w.form.State().DocFileName, latin1);
        QCOMPARE(w.form.windowTitle(), QString::fromStdString(CaptionOf("na\uFFFDme.txt")));
        QVERIFY(w.user.shown.empty());

        w.form.Memo1->moveCursor(QTextCursor::End);
        QTest::keyClick(w.form.Memo1, Qt::Key_S);
        w.user.answers = {Answer::Yes}; // the file exists: overwrite it
        w.user.savePaths = {latin1};    // the dialog gives the name back
        w.Trigger("MenuItem3");
        QCOMPARE(Bytes(latin1), QByteArray::fromStdString(Bom + "unos"));
        QVERIFY(!w.form.State().DocModified);

        QMimeData files;
        files.setUrls({QUrl::fromEncoded("file://" + QByteArray::fromStdString(dropped).toPercentEncoding("/"))});
        DragAndDrop(w.form.Memo1->viewport(), files);
        QCOMPARE(w.Text(), std::string("dos"));
        QCOMPARE(w.form.State().DocFileName, dropped);
        QVERIFY(w.user.AllUsed());
    }
};

QTEST_MAIN(DocumentWindowTest)
#include "DocumentWindowTest.moc"
