// The open and save dialogs as Qt shows them: titles, filter, where they
// start, what they give back, and no overwrite question of their own.
#include "ui/QtUserInteraction.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace tasquelo;

namespace {

struct DialogSeen {
    QString title;
    QStringList filters;
    QString directory;
    QStringList selected;
    bool confirmsOverwrite = true;
    QFileDialog::FileMode fileMode = QFileDialog::ExistingFile;
};

// Runs `show` (which opens a modal file dialog); once the dialog is up,
// records what it shows and then lets `act` close it.
DialogSeen WhileDialogIsUp(const std::function<void()>& show, const std::function<void(QFileDialog&)>& act)
{
    DialogSeen seen;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            qWarning("no file dialog is up");
            if (QWidget* other = QApplication::activeModalWidget())
                other->close(); // not ours: close it rather than wait forever
            return;
        }
        seen.title = dialog->windowTitle();
        seen.filters = dialog->nameFilters();
        seen.directory = dialog->directory().absolutePath();
        seen.selected = dialog->selectedFiles();
        seen.confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        seen.fileMode = dialog->fileMode();
        act(*dialog);
    });
    show();
    return seen;
}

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
        QCOMPARE(chosen, std::optional<std::string>(existing.toStdString()));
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

        const DialogSeen again = WhileDialogIsUp([&] { user.ChooseFileToOpen(); },
                                                 [](QFileDialog& dialog) { dialog.reject(); });
        QCOMPARE(again.directory, folder.path());
        QCOMPARE(again.selected, QStringList{first});
    }
};

QTEST_MAIN(FileDialogTest)
#include "FileDialogTest.moc"
