// The editor's context-menu item that exports the study sheet, in the real
// window: what it saves, where, what it opens, and what it leaves alone.
#include "CreatedWindow.h"

#include "sheet/StudySheet.h"
#include "support/ScratchFolder.h"
#include "support/ScriptedInteraction.h"
#include "ui/MemoEdit.h"
#include "ui/StudySheetExport.h"
#include "ui/TForm1.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace tasquelo;

namespace {

// A window past FormCreate (o → オ, la → ラ) whose sheet export answers the
// dialog with `chosen` and records what it was asked and what it opened.
struct Window : test::CreatedWindow {
    StudySheetExport* sheet = form.findChild<StudySheetExport*>();
    std::optional<QString> chosen;
    QStringList suggested;
    QStringList opened;

    Window()
    {
        if (sheet == nullptr)
            qFatal("no sheet export in the window");
        sheet->chooseFile = [this](const QString& path) {
            suggested << path;
            return chosen;
        };
        sheet->open = [this](const QString& path) {
            opened << path;
            return true;
        };
    }

    QAction* Item(QMenu& menu) { return menu.findChild<QAction*>(QStringLiteral("StudySheetItem")); }
};

std::string ReadAll(const QString& path)
{
    return test::ReadBytes(QFile::encodeName(path).toStdString()).value_or("(unreadable)");
}

} // namespace

class StudySheetExportTest : public QObject {
    Q_OBJECT

private slots:
    void contextMenuHasTheItemAfterQtsOwn()
    {
        Window window;
        std::unique_ptr<QMenu> menu(window.sheet->CreateContextMenu(QPoint(1, 1)));
        const QList<QAction*> actions = menu->actions();
        QVERIFY(actions.size() > 2);
        QCOMPARE(actions.last()->text(), QStringLiteral("学習シートとして書き出し..."));
        QVERIFY(actions.last()->isEnabled());
        QVERIFY(actions.at(actions.size() - 2)->isSeparator());
        // Qt's own items (undo, cut, copy, paste, select all...) are still there.
        QVERIFY(actions.size() >= 8);

        // A right click in the editor pops up that menu.
        window.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window.form));
        QWidget* viewport = window.form.Memo1->viewport();
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), viewport->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(viewport, &click);
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(popup != nullptr);
        QVERIFY(window.Item(*popup) != nullptr);
        popup->close();
    }

    void savesTheSheetOfTheTextAndOpensIt()
    {
        Window window;
        QTemporaryDir folder;
        const std::string text = "Hola, la ola.\r\n\r\n<hola>\r\n";
        window.form.Editor().SetText(text);
        window.form.State().DocFileName = folder.filePath(QStringLiteral("cuento.txt")).toStdString();
        window.form.State().DocModified = false;
        window.chosen = folder.filePath(QStringLiteral("hoja.html"));

        std::unique_ptr<QMenu> menu(window.sheet->CreateContextMenu(QPoint(1, 1)));
        window.Item(*menu)->trigger();

        QCOMPARE(window.suggested, QStringList{folder.filePath(QStringLiteral("cuento.html"))});
        QCOMPARE(window.opened, QStringList{*window.chosen});
        // The page of the editor's text, titled with the document's name.
        QCOMPARE(ReadAll(*window.chosen), StudySheet(text, *window.form.Readings(), "cuento.txt"));
        QVERIFY(ReadAll(*window.chosen).find("<ruby><span class=\"stress\">Ho</span>la<rt>hオラ</rt></ruby>")
                != std::string::npos);
        // The document is untouched.
        QCOMPARE(window.form.Editor().GetText(), text);
        QVERIFY(!window.form.State().DocModified);
        QVERIFY(window.user.shown.empty());
    }

    void untitledTextIsNamedAfterTheSheet()
    {
        Window window;
        QTemporaryDir folder;
        window.form.Editor().SetText("ola");
        window.chosen = folder.filePath(QStringLiteral("repaso.html"));
        window.sheet->Export();
        QCOMPARE(window.suggested, QStringList{QStringLiteral("学習シート.html")});
        QVERIFY(ReadAll(*window.chosen).find("<title>repaso</title>") != std::string::npos);
    }

    void cancelAndFailureWriteNothingAndOpenNothing()
    {
        Window window;
        QTemporaryDir folder;
        window.form.Editor().SetText("ola");

        window.chosen = std::nullopt;
        window.sheet->Export();
        QVERIFY(window.opened.isEmpty());
        QVERIFY(window.user.shown.empty());

        // A folder that does not exist: the user is told, with the path and
        // the system's reason, which the log has too.
        const QString nowhere = folder.filePath(QStringLiteral("no/hoja.html"));
        window.chosen = nowhere;
        QTest::ignoreMessage(QtWarningMsg, (nowhere + QStringLiteral(": No such file or directory")).toUtf8());
        window.sheet->Export();
        QVERIFY(window.opened.isEmpty());
        QCOMPARE(window.user.shown.size(), std::size_t{1});
        QCOMPARE(window.user.shown[0].text,
                 "学習シートを書き出せませんでした。\n" + nowhere.toStdString() + "\nNo such file or directory");
        QVERIFY(!QFile::exists(nowhere));
    }
};

QTEST_MAIN(StudySheetExportTest)
#include "StudySheetExportTest.moc"
