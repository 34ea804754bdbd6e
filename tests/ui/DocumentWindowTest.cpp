// The document commands in the real window, offscreen: a document named on the
// command line, readings added with Ctrl+R and saved under a new name; a
// command-line document that cannot be read; the close request; files dropped
// on the editor.
#include "CreatedWindow.h"

#include "support/ScriptedInteraction.h"
#include "ui/MemoEdit.h"
#include "ui/TForm1.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <iterator>
#include <string>

using namespace tasquelo;

namespace {

const std::string Bom = "\xEF\xBB\xBF";

std::string ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "<unreadable>";
}

void WriteBytes(const QString& path, const std::string& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
        qFatal("cannot write %s", qPrintable(path));
}

// The documents' folder, apart from the window's table.
struct Documents {
    QTemporaryDir folder;
    QString Path(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }
    std::string PathBytes(const char* name) const { return Path(name).toStdString(); }
};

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
        Documents docs;
        WriteBytes(docs.Path("cuento.txt"), Bom + "Hola\r\nola\r\n");
        Window w({docs.PathBytes("cuento.txt")});
        w.user.savePaths = {docs.PathBytes("leído")};
        w.form.show();
        QCOMPARE(w.Caption(), std::string("cuento.txt - Morelvi v1.02"));
        QVERIFY(!w.form.State().DocModified);

        // The text ends with a line break, so the readings end with an empty line.
        QTest::keyClick(w.form.Memo1, Qt::Key_R, Qt::ControlModifier);
        QVERIFY(w.form.State().DocModified);
        w.Trigger("MenuItem3");

        QCOMPARE(w.user.shown.size(), std::size_t(1));
        QCOMPARE(w.user.shown[0].folder, docs.folder.path().toStdString() + "/");
        QCOMPARE(w.user.shown[0].fileName, std::string("cuento.txt"));
        QCOMPARE(QByteArray::fromStdString(ReadBytes(docs.Path("leído.txt"))),
                 QByteArray::fromStdString(Bom + "Hola\r\nhオラ\r\nola\r\nオラ\r\n\r\n"));
        QCOMPARE(ReadBytes(docs.Path("cuento.txt")), Bom + "Hola\r\nola\r\n");
        QCOMPARE(w.Caption(), std::string("leído.txt - Morelvi v1.02"));
        QVERIFY(!w.form.State().DocModified);
        QVERIFY(w.form.close()); // nothing unsaved: no question
        QVERIFY(w.user.AllUsed());
    }

    // Every byte goes through the editor and back: a file in another encoding,
    // loaded after the question and saved, keeps its bytes behind the mark.
    void BytesThatAreNotUtf8SurviveTheWindow()
    {
        Documents docs;
        const std::string foreign = "\x83\x58\x83\x79\x83\x43\x83\x93\r\n\xFF\xC3(\xE3\x82\r\n";
        WriteBytes(docs.Path("sjis.txt"), foreign);
        Window w({docs.PathBytes("sjis.txt")}, [](ScriptedInteraction& user) { user.answers = {Answer::Yes}; });
        w.user.savePaths = {docs.PathBytes("copia.txt")};
        w.Trigger("MenuItem3");
        QCOMPARE(ReadBytes(docs.Path("copia.txt")), Bom + foreign);
        QCOMPARE(w.user.Texts(), std::vector<std::string>{"UTF-8ファイルではありません。それでも読み込みますか？"});
    }

    void CommandLineDocumentThatCannotBeReadOpensAnEmptyWindow()
    {
        Documents docs;
        bool visibleAtMessage = true;
        Window w({docs.PathBytes("no-existe.txt")}, [&](ScriptedInteraction& user) {
            user.onShown = [&](const ScriptedInteraction::Shown&) { visibleAtMessage = AnyWindowVisible(); };
        });
        QCOMPARE(w.user.Texts(), std::vector<std::string>{"ファイルアクセスエラー"});
        QVERIFY(!visibleAtMessage);
        w.form.show();
        QCOMPARE(w.Text(), std::string());
        QCOMPARE(w.Caption(), std::string("Morelvi v1.02"));
        QVERIFY(!w.form.State().DocModified);

        w.user.savePaths = {std::nullopt};
        w.Trigger("MenuItem3");
        QCOMPARE(w.user.shown.back().fileName, std::string("no-existe.txt"));
    }

    void TwoArgumentsOpenNothing()
    {
        Documents docs;
        WriteBytes(docs.Path("a.txt"), Bom + "a");
        Window w({docs.PathBytes("a.txt"), docs.PathBytes("a.txt")});
        QCOMPARE(w.Text(), std::string());
        QVERIFY(w.user.shown.empty());
    }

    void FileMenuOpenAndNew()
    {
        Documents docs;
        WriteBytes(docs.Path("notas.txt"), Bom + "¿Qué tal?\r\nBien.\r\n");
        Window w;
        w.form.show();
        QTest::keyClicks(w.form.Memo1, "borrador");

        w.user.answers = {Answer::Ok};
        w.user.openPaths = {docs.PathBytes("notas.txt")};
        w.Trigger("MenuItem2");
        QCOMPARE(w.Text(), std::string("¿Qué tal?\r\nBien.\r\n"));
        QCOMPARE(w.Caption(), std::string("notas.txt - Morelvi v1.02"));
        QVERIFY(!w.form.State().DocModified);
        // Undo does not lead back into the draft under the file's name.
        QVERIFY(!w.form.Memo1->document()->isUndoAvailable());

        w.Trigger("MenuItem10"); // nothing unsaved: no question
        QCOMPARE(w.Text(), std::string());
        QVERIFY(!w.form.Memo1->document()->isUndoAvailable());
        QCOMPARE(w.Caption(), std::string("Morelvi v1.02"));
        QVERIFY(!w.form.State().DocModified);
        QVERIFY(w.form.State().DocFileName.empty());
        QCOMPARE(w.user.Texts(), std::vector<std::string>{"変更内容が失われます"});
        QVERIFY(w.user.AllUsed());
    }

    // A Yes to "save?" keeps the window open until the text is saved.
    void ClosingWithUnsavedChanges()
    {
        Documents docs;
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
        w.user.savePaths = {docs.PathBytes("saludo")};
        w.Trigger("MenuItem4"); // Exit
        QVERIFY(!w.form.isVisible());
        QCOMPARE(ReadBytes(docs.Path("saludo.txt")), Bom + "Buenos dias");
        QVERIFY(w.user.AllUsed());
    }

    // Files dropped anywhere on the window, the editor included, open the
    // first one; text dragged within the editor is still inserted.
    void FilesDroppedOnTheEditorOpenTheFirst()
    {
        Documents docs;
        WriteBytes(docs.Path("uno.txt"), Bom + "primero");
        WriteBytes(docs.Path("dos.txt"), Bom + "segundo");
        Window w;
        w.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));

        QMimeData text;
        text.setText(QStringLiteral("¡hola!"));
        QVERIFY(DragAndDrop(w.form.Memo1->viewport(), text));
        QCOMPARE(w.Text(), std::string("¡hola!"));

        w.user.answers = {Answer::Ok}; // the text above is unsaved
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(docs.Path("uno.txt")), QUrl::fromLocalFile(docs.Path("dos.txt"))});
        DragAndDrop(w.form.Memo1->viewport(), files);
        QCOMPARE(w.Text(), std::string("primero"));
        QCOMPARE(w.Caption(), std::string("uno.txt - Morelvi v1.02"));
        QVERIFY(!w.form.State().DocModified);
        QCOMPARE(w.user.Texts(), std::vector<std::string>{"変更内容が失われます"});
    }

    // File names are bytes and need not be UTF-8: such a document opens from
    // the command line and from a drop, saves back under its own name, and
    // its name shows in the caption as well as the caption can.
    void NamesThatAreNotUtf8OpenAndSave()
    {
        Documents docs;
        const std::string folder = docs.folder.path().toStdString() + "/";
        const std::string latin1 = folder + "na\xFFme.txt";
        const std::string dropped = folder + "\xE9t\xE9.txt";
        std::ofstream(latin1, std::ios::binary) << Bom << "uno";
        std::ofstream(dropped, std::ios::binary) << Bom << "dos";

        Window w({latin1});
        QCOMPARE(w.Text(), std::string("uno"));
        QCOMPARE(w.form.State().DocFileName, latin1);
        QCOMPARE(w.form.windowTitle(), QStringLiteral("na\uFFFDme.txt - Morelvi v1.02"));
        QVERIFY(w.user.shown.empty());

        w.form.Memo1->moveCursor(QTextCursor::End);
        QTest::keyClick(w.form.Memo1, Qt::Key_S);
        w.user.answers = {Answer::Yes};   // the file exists: overwrite it
        w.user.savePaths = {latin1};      // the dialog gives the name back
        w.Trigger("MenuItem3");
        std::ifstream saved(latin1, std::ios::binary);
        QCOMPARE(std::string(std::istreambuf_iterator<char>(saved), {}), Bom + "unos");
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
