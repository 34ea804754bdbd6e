// The open and save dialogs as Qt shows them: titles, filter, where they
// start, what they give back, and no overwrite question of their own.
#include "WhileModalIsUp.h"

#include "support/ScratchFolder.h"
#include "ui/FileTypeIconProvider.h"
#include "ui/QtUserInteraction.h"

#include <QAbstractFileIconProvider>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <functional>
#include <sys/inotify.h>
#include <unistd.h>

using namespace tasquelo;

namespace {

struct DialogSeen {
    QString title;
    QStringList filters;
    QString directory;
    QStringList selected;
    QString nameBox;
    bool confirmsOverwrite = true;
    QFileDialog::FileMode fileMode = QFileDialog::ExistingFile;
    bool iconsByTypeOnly = false;
};

// Runs `show` (which opens a modal file dialog); once the dialog is up,
// records what it shows and then lets `act` close it.
DialogSeen WhileDialogIsUp(const std::function<void()>& show, const std::function<void(QFileDialog&)>& act)
{
    DialogSeen seen;
    test::WhileModalIsUp<QFileDialog>(show, [&](QFileDialog& dialog) {
        seen.title = dialog.windowTitle();
        seen.filters = dialog.nameFilters();
        seen.directory = dialog.directory().absolutePath();
        seen.selected = dialog.selectedFiles();
        if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            seen.nameBox = name->text();
        seen.confirmsOverwrite = !dialog.testOption(QFileDialog::DontConfirmOverwrite);
        seen.fileMode = dialog.fileMode();
        seen.iconsByTypeOnly = dynamic_cast<const FileTypeIconProvider*>(dialog.iconProvider()) != nullptr;
        act(dialog);
    });
    return seen;
}

// Points the home folder and the XDG configuration somewhere of the test's
// own, and the current folder elsewhere, for as long as it lives.
class UserFolders {
public:
    UserFolders() : oldHome_(qgetenv("HOME")), oldConfig_(qgetenv("XDG_CONFIG_HOME")), oldCurrent_(QDir::currentPath())
    {
        QDir root(root_.path());
        root.mkpath(QStringLiteral("home"));
        root.mkpath(QStringLiteral("config"));
        root.mkpath(QStringLiteral("current"));
        qputenv("HOME", Home().toUtf8());
        qputenv("XDG_CONFIG_HOME", root_.filePath(QStringLiteral("config")).toUtf8());
        QDir::setCurrent(Current());
    }
    ~UserFolders()
    {
        qputenv("HOME", oldHome_);
        if (oldConfig_.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", oldConfig_);
        QDir::setCurrent(oldCurrent_);
    }
    QString Home() const { return root_.filePath(QStringLiteral("home")); }
    QString Current() const { return root_.filePath(QStringLiteral("current")); }
    // The documents folder as the desktop names it in user-dirs.dirs.
    void NameDocumentsFolder(const QString& line)
    {
        QFile dirs(root_.filePath(QStringLiteral("config/user-dirs.dirs")));
        if (dirs.open(QIODevice::WriteOnly))
            dirs.write(line.toUtf8() + '\n');
    }

private:
    QTemporaryDir root_;
    QByteArray oldHome_;
    QByteArray oldConfig_;
    QString oldCurrent_;
};

void Touch(const QString& path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

} // namespace

class FileDialogTest : public QObject {
    Q_OBJECT

    QWidget owner;
    QTemporaryDir folder;

private slots:
    void SaveDialogStartsAtTheDocumentAndNeverAsksItself()
    {
        const QString existing = folder.filePath(QStringLiteral("notas.txt"));
        Touch(existing);
        QtUserInteraction user(owner);
        std::optional<std::string> chosen;
        const DialogSeen seen = WhileDialogIsUp(
            [&] { chosen = user.ChooseFileToSave(folder.path().toStdString(), "notas.txt"); },
            [&](QFileDialog& dialog) {
                dialog.selectFile(existing);
                static_cast<QDialog&>(dialog).accept(); // as the OK button does
            });
        QCOMPARE(seen.title, QStringLiteral("Save file as"));
        QCOMPARE(seen.filters, (QStringList{"Text Documents (*.txt)", "All Files (*)"}));
        QCOMPARE(seen.directory, folder.path());
        QCOMPARE(seen.selected, QStringList{existing});
        QVERIFY(!seen.confirmsOverwrite);
        QVERIFY(seen.iconsByTypeOnly);
        QCOMPARE(chosen, std::optional<std::string>(existing.toStdString()));
    }

    // A dropped folder keeps its path: Save As starts beside it with its name
    // in the name box, not inside it with an empty one.
    void SaveDialogAfterAFolderStartsBesideIt()
    {
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("carpeta")));
        QtUserInteraction user(owner);
        const DialogSeen seen = WhileDialogIsUp(
            [&] { user.ChooseFileToSave((folder.path() + "/").toStdString(), "carpeta"); },
            [](QFileDialog& dialog) { dialog.reject(); });
        QCOMPARE(seen.directory, folder.path());
        QCOMPARE(seen.nameBox, QStringLiteral("carpeta"));
    }

    // Without a folder of their own the dialogs start in the user's documents
    // folder, else at home; never in the current folder, which the desktop
    // menu sets to the installed data folder. A name relative to the current
    // folder still starts there.
    void DialogsWithoutAFolderStartInTheUsersFolder_data()
    {
        // clang-format off
        QTest::addColumn<QString>("userDirs");       // the line in user-dirs.dirs, if any
        QTest::addColumn<QString>("existing");       // folder made under home, if any
        QTest::addColumn<QString>("expected");       // under home, or "<current>"
        QTest::addColumn<QString>("savedName");      // the document's relative name
        QTest::newRow("Documents") << "" << "Documents" << "Documents" << "";
        QTest::newRow("named by the desktop") << "XDG_DOCUMENTS_DIR=\"$HOME/Documentos\"" << "Documentos"
                                              << "Documentos" << "";
        QTest::newRow("no documents folder: home") << "" << "" << "" << "";
        QTest::newRow("relative name: the current folder") << "" << "Documents" << "<current>" << "notas.txt";
        // clang-format on
    }

    void DialogsWithoutAFolderStartInTheUsersFolder()
    {
        QFETCH(QString, userDirs);
        QFETCH(QString, existing);
        QFETCH(QString, expected);
        QFETCH(QString, savedName);
        UserFolders folders;
        if (!userDirs.isEmpty())
            folders.NameDocumentsFolder(userDirs);
        if (!existing.isEmpty())
            QVERIFY(QDir(folders.Home()).mkpath(existing));
        const QString where = expected == "<current>" ? folders.Current()
                              : expected.isEmpty()    ? folders.Home()
                                                      : folders.Home() + "/" + expected;

        QtUserInteraction user(owner);
        const DialogSeen saving = WhileDialogIsUp([&] { user.ChooseFileToSave({}, savedName.toStdString()); },
                                                  [](QFileDialog& dialog) { dialog.reject(); });
        QCOMPARE(saving.directory, where);
        QCOMPARE(saving.nameBox, savedName);
        if (!savedName.isEmpty())
            return; // the open dialog knows nothing of the document
        const DialogSeen opening = WhileDialogIsUp([&] { user.ChooseFileToOpen(); },
                                                   [](QFileDialog& dialog) { dialog.reject(); });
        QCOMPARE(opening.directory, where);
    }

    // A document whose name is not UTF-8 shows it with a replacement
    // character; accepted as shown, the dialog gives back the name's own
    // bytes, and a new name typed beside it goes in the same folder. A name
    // given relative to the current folder comes back relative to it.
    void SaveDialogGivesBackANameThatIsNotUtf8_data()
    {
        QTest::addColumn<bool>("relative");
        QTest::addColumn<QString>("typed"); // empty: the name as proposed
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("as proposed") << false << QString() << QByteArray("na\xFFme.txt");
        QTest::newRow("a new name") << false << QStringLiteral("nuevo.txt") << QByteArray("nuevo.txt");
        QTest::newRow("relative, as proposed") << true << QString() << QByteArray("na\xFFme.txt");
        QTest::newRow("relative, a new name") << true << QStringLiteral("nuevo.txt") << QByteArray("nuevo.txt");
    }

    void SaveDialogGivesBackANameThatIsNotUtf8()
    {
        QFETCH(bool, relative);
        QFETCH(QString, typed);
        QFETCH(QByteArray, expected);
        // Removed by its bytes: QTemporaryDir cannot name the file.
        test::ScratchFolder place;
        place.Write("na\xFFme.txt", "x");
        const QString oldCurrent = QDir::currentPath();
        QDir::setCurrent(QString::fromStdString(place.Root()));
        const std::string folderBytes = relative ? std::string() : place.Root() + "/";
        QtUserInteraction user(owner);
        std::optional<std::string> chosen;
        const DialogSeen seen = WhileDialogIsUp([&] { chosen = user.ChooseFileToSave(folderBytes, "na\xFFme.txt"); },
                                                [&](QFileDialog& dialog) {
                                                    if (!typed.isEmpty())
                                                        dialog.selectFile(typed);
                                                    static_cast<QDialog&>(dialog).accept();
                                                });
        QDir::setCurrent(oldCurrent);
        QCOMPARE(seen.directory, QString::fromStdString(place.Root()));
        QCOMPARE(seen.nameBox, QStringLiteral("na\uFFFDme.txt"));
        QCOMPARE(chosen, std::optional<std::string>(folderBytes + expected.toStdString()));
    }

    // A file whose name is not UTF-8, chosen as the dialog shows it (with a
    // replacement character), is given back under its own bytes.
    void OpenDialogGivesBackANameThatIsNotUtf8()
    {
        test::ScratchFolder place;
        const std::string file = place.Write("na\xFFme.txt", "x");
        QtUserInteraction user(owner);
        std::optional<std::string> opened;
        WhileDialogIsUp([&] { opened = user.ChooseFileToOpen(); },
                        [&](QFileDialog& dialog) {
                            dialog.selectFile(QFile::decodeName(QByteArray::fromStdString(file)));
                            static_cast<QDialog&>(dialog).accept();
                        });
        QCOMPARE(opened, std::optional<std::string>(file));
    }

    // The dialogs' icons and type names come from the names alone: guessing
    // a type from a file's content means reading it, which blocks for good on
    // some files (/proc/kmsg), and the dialog reads on the window's thread.
    void FileTypeIconsNeverReadAFile()
    {
        QTemporaryDir place;
        QDir(place.path()).mkpath(QStringLiteral("carpeta"));
        for (const char* name : {"datos", "notas.txt", "informe.pdf"}) {
            QFile file(place.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("%PDF-1.4\nno es texto\n");
        }
        const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        QVERIFY(watch >= 0);
        QVERIFY(inotify_add_watch(watch, QFile::encodeName(place.path()).constData(), IN_OPEN | IN_ACCESS) >= 0);
        // The names of the files something opened or read since last asked.
        const auto filesOpened = [watch] {
            QStringList names;
            alignas(inotify_event) char buffer[4096];
            ssize_t got = 0;
            while ((got = read(watch, buffer, sizeof buffer)) > 0)
                for (ssize_t at = 0; at < got;) {
                    const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                    if (event->len > 0 && !names.contains(QString::fromUtf8(event->name)))
                        names << QString::fromUtf8(event->name);
                    at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                }
            return names;
        };

        // What these tests would see of Qt's own provider.
        QAbstractFileIconProvider().type(QFileInfo(place.filePath(QStringLiteral("datos"))));
        QCOMPARE(filesOpened(), QStringList{"datos"});

        const FileTypeIconProvider icons;
        for (const QFileInfo& info : QDir(place.path()).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
            QVERIFY(!icons.icon(info).isNull());
            QVERIFY(!icons.type(info).isEmpty());
        }
        QCOMPARE(filesOpened(), QStringList());
        close(watch);
    }

    void CancelledDialogsGiveNothing()
    {
        QtUserInteraction user(owner);
        std::optional<std::string> saved = "unset";
        std::optional<std::string> opened = "unset";
        WhileDialogIsUp([&] { saved = user.ChooseFileToSave({}, "x.txt"); },
                        [](QFileDialog& dialog) { dialog.reject(); });
        WhileDialogIsUp([&] { opened = user.ChooseFileToOpen(); }, [](QFileDialog& dialog) { dialog.reject(); });
        QCOMPARE(saved, std::nullopt);
        QCOMPARE(opened, std::nullopt);
    }

    void OpenDialogStartsAgainAtTheLastFileChosen()
    {
        const QString first = folder.filePath(QStringLiteral("uno.txt"));
        Touch(first);
        QtUserInteraction user(owner);
        std::optional<std::string> opened;
        const DialogSeen before = WhileDialogIsUp([&] { opened = user.ChooseFileToOpen(); },
                                                  [&](QFileDialog& dialog) {
                                                      dialog.selectFile(first);
                                                      static_cast<QDialog&>(dialog).accept();
                                                  });
        QCOMPARE(opened, std::optional<std::string>(first.toStdString()));
        QCOMPARE(before.title, QStringLiteral("Open existing file"));
        QCOMPARE(before.filters, (QStringList{"Text Documents (*.txt)", "All Files (*)"}));
        // A typed name that does not exist is given back, for the command to answer.
        QCOMPARE(before.fileMode, QFileDialog::AnyFile);
        QVERIFY(before.iconsByTypeOnly);

        const DialogSeen again = WhileDialogIsUp([&] { user.ChooseFileToOpen(); },
                                                 [](QFileDialog& dialog) { dialog.reject(); });
        QCOMPARE(again.directory, folder.path());
        QCOMPARE(again.selected, QStringList{first});
    }
};

QTEST_MAIN(FileDialogTest)
#include "FileDialogTest.moc"
