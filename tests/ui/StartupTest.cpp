// Start-up: a missing or bad table shows its message and ends the program with
// status 1 before the window is ever shown; a good table opens the window
// empty, unmodified, under the main caption.
#include "TableFile.h"

#include "app/Startup.h"
#include "support/ProgramTexts.h"
#include "support/ScriptedInteraction.h"
#include "ui/MessageDialog.h"
#include "ui/TForm1.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <iostream>
#include <optional>
#include <sstream>
#include <sys/stat.h>

using namespace tasquelo;

// The data tables below have columns of these two types. QTest::addColumn and QFETCH go through
// Qt's meta-type system, and these lines make the types known to it.
Q_DECLARE_METATYPE(std::optional<std::string>)
Q_DECLARE_METATYPE(std::vector<std::string>)

namespace {

// Searches every top-level widget, because RunEditor hands the tests no pointer to the window it
// makes.
bool AnyWindowVisible()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            return true;
    return false;
}

} // namespace

// Each test runs the whole start-up through RunEditor with a table path and a scripted user, then
// judges it by the returned status, the messages the user was shown and whether a window is
// visible.
class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void TableFailureEndsTheProgramBeforeTheWindowShows_data()
    {
        // An empty optional stands for a table file that does not exist, which is different from
        // an existing file with no content.
        QTest::addColumn<std::optional<std::string>>("table");
        QTest::addColumn<bool>("withMark");
        QTest::addColumn<QString>("message");
        QTest::newRow("no table") << std::optional<std::string>() << true
                                  << QString::fromStdString(test::TableAccessError);
        // The next row begins with the same rule line but has the mark, and there the error is
        // about content. So the format error here comes from the missing mark alone.
        QTest::newRow("no byte-order mark")
            << std::optional<std::string>("a\tア\t1\r\n") << false << QString::fromStdString(test::TableFormatError);
        QTest::newRow("no second TAB") << std::optional<std::string>("a\tア\t1\r\nb\tブ\r\n") << true
                                       << QString::fromStdString(test::TableContentError);
        QTest::newRow("advance 0") << std::optional<std::string>("a\tア\t0\r\n") << true
                                   << QString::fromStdString(test::TableContentError);
    }

    void TableFailureEndsTheProgramBeforeTheWindowShows()
    {
        QFETCH(std::optional<std::string>, table);
        QFETCH(bool, withMark);
        QFETCH(QString, message);
        test::TableFile file(table.value_or(""), withMark);
        // The table file is created even for the missing row, so its folder exists and only the
        // name missing.txt is absent.
        const std::filesystem::path path = table ? file.Path() : file.Path().parent_path() / "missing.txt";

        ScriptedInteraction user;
        // Starts as true so that the check further down fails if no message is ever shown and the
        // callback never runs.
        bool windowVisibleAtMessage = true;
        user.onShown = [&](const ScriptedInteraction::Shown&) { windowVisibleAtMessage = AnyWindowVisible(); };
        // The system's reason goes to the log, after the file's path.
        if (!table)
            QTest::ignoreMessage(QtWarningMsg, (path.string() + ": No such file or directory").c_str());
        std::ostringstream errors;
        // std::cerr writes into a local buffer during the run. The old buffer must go back before
        // the first QCOMPARE, because a failed check returns from the function at once and would
        // leave std::cerr pointing at a destroyed stream.
        std::streambuf* const standardError = std::cerr.rdbuf(errors.rdbuf());
        const int status = RunEditor({}, &user, path);
        std::cerr.rdbuf(standardError);
        QCOMPARE(status, 1);
        // A missing table also tells, on standard error, where it was looked
        // for and how to start the editor; a broken one only where the fault is.
        const bool hinted = errors.str().find("start it from the desktop menu") != std::string::npos;
        // Checks both directions: the hint must appear for a missing table and must not appear for
        // a broken one.
        QCOMPARE(hinted, !table);
        if (!table)
            QVERIFY2(errors.str().find("no missing.txt in " + path.parent_path().string() + ",") != std::string::npos,
                     errors.str().c_str());
        QCOMPARE(user.Texts(), std::vector<std::string>{message.toStdString()});
        QCOMPARE(user.shown.front().kind, ScriptedInteraction::Kind::Inform);
        QVERIFY(!windowVisibleAtMessage);
        QVERIFY(!AnyWindowVisible());
    }

    void TableThatIsNoRegularFileIsAnAccessErrorAtOnce_data()
    {
        // An empty device would load as an empty table, a FIFO nobody
        // writes to would keep the editor waiting before its window.
        QTest::addColumn<QString>("kind");
        QTest::newRow("link to /dev/null") << "null";
        QTest::newRow("FIFO") << "fifo";
    }

    void TableThatIsNoRegularFileIsAnAccessErrorAtOnce()
    {
        QFETCH(QString, kind);
        test::TableFile file(test::HolaRules);
        const std::filesystem::path path = file.Path().parent_path() / "other.txt";
        // Both kinds exist and may be read by the user running the test, so the refusal comes from
        // the kind of file, not from a missing name or a permission.
        if (kind == "null")
            std::filesystem::create_symlink("/dev/null", path);
        else
            QCOMPARE(::mkfifo(path.c_str(), 0600), 0);

        ScriptedInteraction user;
        // Must be set before RunEditor logs the warning. QTest also fails the test if the expected
        // message never comes, so this line checks the log too.
        QTest::ignoreMessage(QtWarningMsg, (path.string() + ": not a regular file").c_str());
        QCOMPARE(RunEditor({}, &user, path), 1);
        QCOMPARE(user.Texts(), std::vector<std::string>{test::TableAccessError});
        QVERIFY(!AnyWindowVisible());
    }

    void GoodTableOpensTheEmptyWindow_data()
    {
        QTest::addColumn<std::vector<std::string>>("arguments");
        QTest::newRow("no argument") << std::vector<std::string>{};
        QTest::newRow("two arguments") << std::vector<std::string>{"uno.txt", "dos.txt"};
    }

    void GoodTableOpensTheEmptyWindow()
    {
        QFETCH(std::vector<std::string>, arguments);
        test::TableFile table(test::HolaRules);
        ScriptedInteraction user;
        QString caption;
        // These start with values opposite to the expected ones, so the checks after the run fail
        // if the callback never reaches a visible window.
        std::string text = "unseen";
        bool modified = true;
        QString yes;
        // RunEditor blocks until the window closes, so the inspection is queued beforehand and
        // runs once the event loop turns. What it sees is copied into the locals for checking
        // afterwards.
        QTimer::singleShot(0, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* form = qobject_cast<TForm1*>(widget);
                if (form == nullptr || !form->isVisible())
                    continue;
                caption = form->windowTitle();
                text = form->Editor().GetText();
                modified = form->State().DocModified;
                // Read while the program is running, so that it is the button text in force while
                // the window is up.
                yes = MessageDialog::StandardButtonText(QDialogButtonBox::Yes);
                // Closing the window is what lets RunEditor return.
                form->close();
            }
        });
        QCOMPARE(RunEditor(arguments, &user, table.Path()), 0);
        QCOMPARE(caption, QString::fromStdString(test::Caption));
        QCOMPARE(text, std::string());
        QVERIFY(!modified);
        QVERIFY(user.shown.empty());
        QVERIFY2(yes.contains(QStringLiteral("はい")), qPrintable(yes));
    }
};

QTEST_MAIN(StartupTest)
#include "StartupTest.moc"
