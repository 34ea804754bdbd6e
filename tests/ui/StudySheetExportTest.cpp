// The editor's context-menu item that exports the study sheet, in the real
// window: what it saves, where, what it opens, and what it leaves alone.
#include "CreatedWindow.h"
#include "WhileModalIsUp.h"

#include "sheet/StudySheet.h"
#include "support/ScratchFolder.h"
#include "support/ScriptedInteraction.h"
#include "ui/EditorContextMenu.h"
#include "ui/FileTypeIconProvider.h"
#include "ui/MemoEdit.h"
#include "ui/QtUserInteraction.h"
#include "ui/StudySheetExport.h"
#include "ui/TForm1.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <filesystem>
#include <memory>

using namespace tasquelo;

namespace {

// A window past FormCreate (o → オ, la → ラ) whose sheet export records what
// it opened; the scripted user answers its save dialog (exportPaths).
struct Window : test::CreatedWindow {
    StudySheetExport* sheet = form.AddOns().studySheet;
    std::vector<std::string> opened;

    Window()
    {
        if (sheet == nullptr)
            qFatal("no sheet export in the window");
        sheet->open = [this](const std::string& path) {
            opened.push_back(path);
            return true;
        };
    }

    QAction* Item(QMenu& menu) { return menu.findChild<QAction*>(QStringLiteral("StudySheetItem")); }
    QMenu* ContextMenu() { return form.AddOns().contextMenu->Create(QPoint(1, 1)); }
};

// Boxes scripted, but the real save dialog of the exports, over `owner`.
struct RealExportDialog : ScriptedInteraction {
    QWidget* owner = nullptr;

    std::optional<std::string> ChooseExportFile(const ExportFileType& type, std::string_view folder,
                                                std::string_view fileName) override
    {
        return QtUserInteraction(*owner).ChooseExportFile(type, folder, fileName);
    }
};

std::string ReadAll(const std::string& path)
{
    return test::ReadBytes(path).value_or("(unreadable)");
}

} // namespace

class StudySheetExportTest : public QObject {
    Q_OBJECT

private slots:
    void contextMenuHasTheItemAfterQtsOwn()
    {
        Window window;
        std::unique_ptr<QMenu> menu(window.ContextMenu());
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
        const std::string chosen = folder.filePath(QStringLiteral("hoja.html")).toStdString();
        window.user.exportPaths = {chosen};

        std::unique_ptr<QMenu> menu(window.ContextMenu());
        window.Item(*menu)->trigger();

        // Asked beside the document, and no box shown.
        QCOMPARE(window.user.Transcript(),
                 std::vector<std::string>{"export " + folder.path().toStdString() + "/|cuento.html"});
        QCOMPARE(window.user.shown.front().caption, "Save study sheet as");
        QCOMPARE(window.opened, std::vector<std::string>{chosen});
        // The page of the editor's text, titled with the document's name.
        QCOMPARE(ReadAll(chosen), StudySheet(text, *window.form.Readings(), "cuento.txt"));
        const std::string hola = "<ruby><span class=\"stress\">Ho</span>la"
                                 "<rt lang=\"ja\"><span class=\"stress\">hオ</span>ラ</rt>";
        QVERIFY(ReadAll(chosen).find(hola) != std::string::npos);
        // The document is untouched.
        QCOMPARE(window.form.Editor().GetText(), text);
        QVERIFY(!window.form.State().DocModified);
    }

    // The real dialog starts in the document's folder with the document's
    // name made .html, and accepted as it is, the sheet goes there: for a
    // name that is not UTF-8 (shown with a replacement character) under its
    // own bytes, and for a document named relative to the current folder
    // under a name relative to it.
    void dialogStartsBesideTheDocument_data()
    {
        QTest::addColumn<QByteArray>("subfolder"); // where the document is, under the current folder
        QTest::addColumn<QByteArray>("name");      // the document's name
        QTest::addColumn<bool>("relative");        // the document is named relative to the current folder
        QTest::addColumn<QString>("nameBox");
        QTest::newRow("a name that is not UTF-8")
            << QByteArray("carpeta") << QByteArray("na\xFFme.txt") << false << QStringLiteral("na\uFFFDme.html");
        QTest::newRow("a folder that is not UTF-8")
            << QByteArray("carpeta\xE9") << QByteArray("muestra.txt") << false << QStringLiteral("muestra.html");
        QTest::newRow("relative, in the current folder")
            << QByteArray() << QByteArray("muestra.txt") << true << QStringLiteral("muestra.html");
        QTest::newRow("relative, in a folder")
            << QByteArray("carpeta") << QByteArray("muestra.txt") << true << QStringLiteral("muestra.html");
    }

    void dialogStartsBesideTheDocument()
    {
        QFETCH(QByteArray, subfolder);
        QFETCH(QByteArray, name);
        QFETCH(bool, relative);
        QFETCH(QString, nameBox);
        test::ScratchFolder current;
        const std::filesystem::path oldCurrent = std::filesystem::current_path();
        std::filesystem::current_path(current.Root());
        const std::string folder = subfolder.isEmpty() ? std::string() : subfolder.toStdString() + "/";
        if (!folder.empty())
            std::filesystem::create_directory(current.Path(subfolder.toStdString()));
        const std::string document = (relative ? std::string() : current.Root() + "/") + folder + name.toStdString();
        const std::string sheetName = name.left(name.lastIndexOf('.')).toStdString() + ".html";
        const std::string besideDocument = document.substr(0, document.rfind('/') + 1);

        test::TableFile table{test::HolaRules};
        RealExportDialog user;
        TForm1 form{&user};
        user.owner = &form;
        QVERIFY(form.FormCreate({}, table.Path()));
        std::vector<std::string> opened;
        form.AddOns().studySheet->open = [&](const std::string& path) {
            opened.push_back(path);
            return true;
        };
        form.Editor().SetText("ola");
        form.State().DocFileName = document;
        QString shownFolder;
        struct stat shown {};
        bool shownFolderFound = false;
        QString shownName;
        bool iconsByTypeOnly = false;
        QStringList look; // title, filters, suffix, whether it asks before overwriting
        test::WhileModalIsUp<QFileDialog>(
            [&] { form.AddOns().studySheet->Export(); },
            [&](QFileDialog& dialog) {
                // Asked while the dialog is up: the name it shows may be one that
                // lasts only as long as the dialog.
                shownFolder = dialog.directory().absolutePath();
                shownFolderFound = ::stat(QFile::encodeName(shownFolder).constData(), &shown) == 0;
                if (auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                    shownName = box->text();
                iconsByTypeOnly = dynamic_cast<const FileTypeIconProvider*>(dialog.iconProvider()) != nullptr;
                look << dialog.windowTitle() << dialog.nameFilters().join(QStringLiteral(";;"))
                     << dialog.defaultSuffix()
                     << (dialog.testOption(QFileDialog::DontConfirmOverwrite) ? QStringLiteral("does not ask")
                                                                              : QStringLiteral("asks"));
                static_cast<QDialog&>(dialog).accept();
            });
        std::filesystem::current_path(oldCurrent);

        // The folder shown is the document's, under whatever name Qt can
        // give it.
        struct stat documentFolder {};
        QVERIFY2(shownFolderFound, qPrintable(shownFolder));
        QCOMPARE(::stat((current.Root() + "/" + folder).c_str(), &documentFolder), 0);
        QCOMPARE(shown.st_ino, documentFolder.st_ino);
        QCOMPARE(shownName, nameBox);
        QVERIFY(iconsByTypeOnly);
        QCOMPARE(look, (QStringList{QStringLiteral("Save study sheet as"), QStringLiteral("HTML pages (*.html *.htm)"),
                                    QStringLiteral("html"), QStringLiteral("asks")}));
        QVERIFY(user.shown.empty());
        QCOMPARE(opened, std::vector<std::string>{besideDocument + sheetName});
        QCOMPARE(test::EntriesOf(current.Root() + "/" + folder), std::vector<std::string>{sheetName});
    }

    void untitledTextIsNamedAfterTheSheet()
    {
        Window window;
        QTemporaryDir folder;
        window.form.Editor().SetText("ola");
        const std::string chosen = folder.filePath(QStringLiteral("repaso.html")).toStdString();
        window.user.exportPaths = {chosen};
        window.sheet->Export();
        QCOMPARE(window.user.Transcript(), std::vector<std::string>{"export |学習シート.html"});
        QVERIFY(ReadAll(chosen).find("<title>repaso</title>") != std::string::npos);
    }

    void cancelAndFailureWriteNothingAndOpenNothing()
    {
        Window window;
        QTemporaryDir folder;
        window.form.Editor().SetText("ola");

        window.user.exportPaths = {std::nullopt};
        window.sheet->Export();
        QVERIFY(window.opened.empty());
        QVERIFY(window.user.Texts().empty());

        // A folder that does not exist: the user is told, with the path and
        // the system's reason, which the log has too.
        const QString nowhere = folder.filePath(QStringLiteral("no/hoja.html"));
        window.user.exportPaths = {nowhere.toStdString()};
        QTest::ignoreMessage(QtWarningMsg, (nowhere + QStringLiteral(": No such file or directory")).toUtf8());
        window.sheet->Export();
        QVERIFY(window.opened.empty());
        QCOMPARE(window.user.Texts(),
                 std::vector<std::string>{"学習シートを書き出せませんでした。\n" + nowhere.toStdString()
                                          + "\nNo such file or directory"});
        QVERIFY(!QFile::exists(nowhere));
    }
};

QTEST_MAIN(StudySheetExportTest)
#include "StudySheetExportTest.moc"
