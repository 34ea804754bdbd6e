// The wait cursor: shown while a document is loaded or saved, while the
// reading command and the menu's Paste rewrite the text, and never over a box
// that asks the user something.
#include "CreatedWindow.h"

#include "support/ProgramTexts.h"
#include "support/ScratchFolder.h"
#include "support/ScriptedInteraction.h"
#include "ui/BusyDocumentFiles.h"
#include "ui/MemoEdit.h"
#include "ui/TForm1.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QTest>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

using namespace tasquelo;

namespace {

std::optional<Qt::CursorShape> OverrideShape()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? std::optional(cursor->shape()) : std::nullopt;
}

// Files that note the override cursor at every read and write.
struct RecordingFiles : DocumentFiles {
    std::vector<std::optional<Qt::CursorShape>> seen;

    IoResult<std::string> ReadAll(const std::string&) override
    {
        seen.push_back(OverrideShape());
        return test::Bom + "texto";
    }
    IoResult<> WriteAll(const std::string& path, std::string_view) override
    {
        seen.push_back(OverrideShape());
        return IoError::FromErrno(IoAction::Write, path, ENOSPC);
    }
    bool IsExistingFile(const std::string&) const override { return true; }
};

} // namespace

class WaitCursorTest : public QObject {
    Q_OBJECT

private slots:
    // The window's commands that rewrite the whole text do it under the wait
    // cursor, and take it away when they are done.
    void CommandsRewriteTheTextUnderTheWaitCursor_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("load of a dropped file") << "drop";
        QTest::newRow("reading command") << "readings";
        QTest::newRow("menu Paste") << "paste";
    }

    void CommandsRewriteTheTextUnderTheWaitCursor()
    {
        QFETCH(QString, command);
        test::ScratchFolder folder;
        const std::string path = folder.Write("doc.txt", test::Bom + "la ola");
        test::CreatedWindow window;
        TForm1& form = window.form;
        form.Editor().SetText("Hola");
        form.State().DocModified = false;
        QApplication::clipboard()->setText(QStringLiteral("pegado"));

        std::vector<std::optional<Qt::CursorShape>> seen;
        connect(form.Memo1->document(), &QTextDocument::contentsChange, &form,
                [&seen] { seen.push_back(OverrideShape()); });
        if (command == "drop")
            form.FormDropFiles({path});
        else if (command == "readings")
            form.MenuItem9Click();
        else
            form.MenuItem6Click();

        QVERIFY(!seen.empty());
        for (const auto& shape : seen)
            QCOMPARE(shape, std::optional(Qt::WaitCursor));
        QCOMPARE(OverrideShape(), std::nullopt);
    }

    // Reads and writes go under the wait cursor; the boxes around them (the
    // question about a file that is not UTF-8, the error after a failed save)
    // do not.
    void FilesAreBusyButBoxesAreNot()
    {
        test::CreatedWindow window;
        TForm1& form = window.form;
        ScriptedInteraction& user = window.user;
        test::ScratchFolder folder;
        const std::string latin1 = folder.Write("latin1.txt", "ma\xF1"
                                                              "ana");
        std::vector<std::optional<Qt::CursorShape>> shownUnder;
        user.onShown = [&shownUnder](const ScriptedInteraction::Shown&) { shownUnder.push_back(OverrideShape()); };
        user.answers.push_back(Answer::Yes);
        form.FormDropFiles({latin1});
        QCOMPARE(form.Editor().GetText(), std::string("ma\xF1"
                                                      "ana"));

        user.savePaths.push_back(folder.Path("no/such/folder.txt"));
        form.MenuItem3Click();
        QCOMPARE(user.Texts(), (std::vector<std::string>{test::NotUtf8Question, test::AccessError}));
        for (const auto& shape : shownUnder)
            QCOMPARE(shape, std::nullopt);

        RecordingFiles files;
        BusyDocumentFiles busy(files);
        QVERIFY(busy.ReadAll("a").Ok());
        QVERIFY(!busy.WriteAll("a", "b").Ok());
        QCOMPARE(files.seen, (std::vector<std::optional<Qt::CursorShape>>{Qt::WaitCursor, Qt::WaitCursor}));
        QCOMPARE(OverrideShape(), std::nullopt);
    }
};

QTEST_MAIN(WaitCursorTest)
#include "WaitCursorTest.moc"
