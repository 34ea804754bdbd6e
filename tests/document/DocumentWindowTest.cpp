// The document commands in the real window, offscreen: a document named on the
// command line, readings added with Ctrl+R and saved under a new name; a
// command-line document that cannot be read; the close request; files dropped
// on the editor.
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

// A folder with the rules o → オ and la → ラ in its table, and the window.
struct Session {
    QTemporaryDir folder;
    ScriptedInteraction user;
    TForm1 form{&user};

    Session() { WriteBytes(Path("table.txt"), Bom + "o\tオ\t1\r\nla\tラ\t2\r\n"); }
    QString Path(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }
    std::string PathBytes(const char* name) const { return Path(name).toStdString(); }
    bool Create(const std::vector<std::string>& arguments)
    {
        return form.FormCreate(arguments, Path("table.txt").toStdString());
    }
    std::string Text() { return form.Editor().GetText(); }
    void Trigger(const char* item) { form.findChild<QAction*>(QString::fromLatin1(item))->trigger(); }
    std::string Caption() const { return form.windowTitle().toStdString(); }
};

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
        Session s;
        WriteBytes(s.Path("cuento.txt"), Bom + "Hola\r\nola\r\n");
        s.user.savePaths = {s.PathBytes("leído")};

        QVERIFY(s.Create({s.PathBytes("cuento.txt")}));
        s.form.show();
        QCOMPARE(s.Caption(), std::string("cuento.txt - Morelvi v1.02"));
        QVERIFY(!s.form.State().DocModified);

        // The text ends with a line break, so the readings end with an empty line.
        QTest::keyClick(s.form.Memo1, Qt::Key_R, Qt::ControlModifier);
        QVERIFY(s.form.State().DocModified);
        s.Trigger("MenuItem3");

        QCOMPARE(s.user.shown.size(), std::size_t(1));
        QCOMPARE(s.user.shown[0].folder, s.folder.path().toStdString() + "/");
        QCOMPARE(s.user.shown[0].fileName, std::string("cuento.txt"));
        QCOMPARE(QByteArray::fromStdString(ReadBytes(s.Path("leído.txt"))), 
                 QByteArray::fromStdString(Bom + "Hola\r\nhオラ\r\nola\r\nオラ\r\n\r\n"));
        QCOMPARE(ReadBytes(s.Path("cuento.txt")), Bom + "Hola\r\nola\r\n");
        QCOMPARE(s.Caption(), std::string("leído.txt - Morelvi v1.02"));
        QVERIFY(!s.form.State().DocModified);
        QVERIFY(s.form.close()); // nothing unsaved: no question
        QVERIFY(s.user.AllUsed());
    }

    // Every byte goes through the editor and back: a file in another encoding,
    // loaded after the question and saved, keeps its bytes behind the mark.
    void BytesThatAreNotUtf8SurviveTheWindow()
    {
        Session s;
        const std::string foreign = "\x83\x58\x83\x79\x83\x43\x83\x93\r\n\xFF\xC3(\xE3\x82\r\n";
        WriteBytes(s.Path("sjis.txt"), foreign);
        s.user.answers = {Answer::Yes};
        s.user.savePaths = {s.PathBytes("copia.txt")};
        QVERIFY(s.Create({s.PathBytes("sjis.txt")}));
        s.Trigger("MenuItem3");
        QCOMPARE(ReadBytes(s.Path("copia.txt")), Bom + foreign);
        QCOMPARE(s.user.Texts(), std::vector<std::string>{"UTF-8ファイルではありません。それでも読み込みますか？"});
    }

    void CommandLineDocumentThatCannotBeReadOpensAnEmptyWindow()
    {
        Session s;
        bool visibleAtMessage = true;
        s.user.onShown = [&](const ScriptedInteraction::Shown&) { visibleAtMessage = s.form.isVisible(); };
        QVERIFY(s.Create({s.PathBytes("no-existe.txt")}));
        QCOMPARE(s.user.Texts(), std::vector<std::string>{"ファイルアクセスエラー"});
        QVERIFY(!visibleAtMessage);
        s.form.show();
        QCOMPARE(s.Text(), std::string());
        QCOMPARE(s.Caption(), std::string("Morelvi v1.02"));
        QVERIFY(!s.form.State().DocModified);

        s.user.savePaths = {std::nullopt};
        s.Trigger("MenuItem3");
        QCOMPARE(s.user.shown.back().fileName, std::string("no-existe.txt"));
    }

    void TwoArgumentsOpenNothing()
    {
        Session s;
        WriteBytes(s.Path("a.txt"), Bom + "a");
        QVERIFY(s.Create({s.PathBytes("a.txt"), s.PathBytes("a.txt")}));
        QCOMPARE(s.Text(), std::string());
        QVERIFY(s.user.shown.empty());
    }

    void FileMenuOpenAndNew()
    {
        Session s;
        WriteBytes(s.Path("notas.txt"), Bom + "¿Qué tal?\r\nBien.\r\n");
        QVERIFY(s.Create({}));
        s.form.show();
        QTest::keyClicks(s.form.Memo1, "borrador");

        s.user.answers = {Answer::Ok};
        s.user.openPaths = {s.PathBytes("notas.txt")};
        s.Trigger("MenuItem2");
        QCOMPARE(s.Text(), std::string("¿Qué tal?\r\nBien.\r\n"));
        QCOMPARE(s.Caption(), std::string("notas.txt - Morelvi v1.02"));
        QVERIFY(!s.form.State().DocModified);
        // Undo does not lead back into the draft under the file's name.
        QVERIFY(!s.form.Memo1->document()->isUndoAvailable());

        s.Trigger("MenuItem10"); // nothing unsaved: no question
        QCOMPARE(s.Text(), std::string());
        QVERIFY(!s.form.Memo1->document()->isUndoAvailable());
        QCOMPARE(s.Caption(), std::string("Morelvi v1.02"));
        QVERIFY(!s.form.State().DocModified);
        QVERIFY(s.form.State().DocFileName.empty());
        QCOMPARE(s.user.Texts(), std::vector<std::string>{"変更内容が失われます"});
        QVERIFY(s.user.AllUsed());
    }

    // A Yes to "save?" keeps the window open until the text is saved.
    void ClosingWithUnsavedChanges()
    {
        Session s;
        QVERIFY(s.Create({}));
        s.form.show();
        QTest::keyClicks(s.form.Memo1, "Buenos dias"); // keyClicks types ASCII only

        s.user.answers = {Answer::Yes};
        s.user.savePaths = {std::nullopt};
        QVERIFY(!s.form.close());
        QVERIFY(s.form.isVisible());

        s.user.answers = {Answer::Cancel};
        QVERIFY(!s.form.close());

        s.user.answers = {Answer::Yes};
        s.user.savePaths = {s.PathBytes("saludo")};
        s.Trigger("MenuItem4"); // Exit
        QVERIFY(!s.form.isVisible());
        QCOMPARE(ReadBytes(s.Path("saludo.txt")), Bom + "Buenos dias");
        QVERIFY(s.user.AllUsed());
    }

    // Files dropped anywhere on the window, the editor included, open the
    // first one; text dragged within the editor is still inserted.
    void FilesDroppedOnTheEditorOpenTheFirst()
    {
        Session s;
        WriteBytes(s.Path("uno.txt"), Bom + "primero");
        WriteBytes(s.Path("dos.txt"), Bom + "segundo");
        QVERIFY(s.Create({}));
        s.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s.form));

        QMimeData text;
        text.setText(QStringLiteral("¡hola!"));
        QVERIFY(DragAndDrop(s.form.Memo1->viewport(), text));
        QCOMPARE(s.Text(), std::string("¡hola!"));

        s.user.answers = {Answer::Ok}; // the text above is unsaved
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(s.Path("uno.txt")), QUrl::fromLocalFile(s.Path("dos.txt"))});
        DragAndDrop(s.form.Memo1->viewport(), files);
        QCOMPARE(s.Text(), std::string("primero"));
        QCOMPARE(s.Caption(), std::string("uno.txt - Morelvi v1.02"));
        QVERIFY(!s.form.State().DocModified);
        QCOMPARE(s.user.Texts(), std::vector<std::string>{"変更内容が失われます"});
    }

    // File names are bytes and need not be UTF-8: such a document opens from
    // the command line and from a drop, saves back under its own name, and
    // its name shows in the caption as well as the caption can.
    void NamesThatAreNotUtf8OpenAndSave()
    {
        Session s;
        const std::string folder = s.folder.path().toStdString() + "/";
        const std::string latin1 = folder + "na\xFFme.txt";
        const std::string dropped = folder + "\xE9t\xE9.txt";
        std::ofstream(latin1, std::ios::binary) << Bom << "uno";
        std::ofstream(dropped, std::ios::binary) << Bom << "dos";

        QVERIFY(s.Create({latin1}));
        QCOMPARE(s.Text(), std::string("uno"));
        QCOMPARE(s.form.State().DocFileName, latin1);
        QCOMPARE(s.form.windowTitle(), QStringLiteral("na\uFFFDme.txt - Morelvi v1.02"));
        QVERIFY(s.user.shown.empty());

        s.form.Memo1->moveCursor(QTextCursor::End);
        QTest::keyClick(s.form.Memo1, Qt::Key_S);
        s.user.answers = {Answer::Yes};   // the file exists: overwrite it
        s.user.savePaths = {latin1};      // the dialog gives the name back
        s.Trigger("MenuItem3");
        std::ifstream saved(latin1, std::ios::binary);
        QCOMPARE(std::string(std::istreambuf_iterator<char>(saved), {}), Bom + "unos");
        QVERIFY(!s.form.State().DocModified);

        QMimeData files;
        files.setUrls({QUrl::fromEncoded("file://" + QByteArray::fromStdString(dropped).toPercentEncoding("/"))});
        DragAndDrop(s.form.Memo1->viewport(), files);
        QCOMPARE(s.Text(), std::string("dos"));
        QCOMPARE(s.form.State().DocFileName, dropped);
        QVERIFY(s.user.AllUsed());
    }
};

QTEST_MAIN(DocumentWindowTest)
#include "DocumentWindowTest.moc"
