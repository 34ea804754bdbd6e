// The commands that build a text as large as the document (the readings, the
// study sheet) when memory runs out on the way: the user is told, the text
// stays exactly as it was with nothing new to undo, and no exception leaves
// the command.
#include "CreatedWindow.h"

#include "ui/MemoEdit.h"
#include "ui/StudySheetExport.h"
#include "ui/TForm1.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <new>

namespace {

// Allocations of this many bytes or more fail, as they do once the address
// space is nearly used up; smaller ones still go through, so that Qt and the
// test itself can go on.
std::atomic<std::size_t> failingSize{std::numeric_limits<std::size_t>::max()};

class AllocationLimit {
public:
    explicit AllocationLimit(std::size_t bytes) { failingSize = bytes; }
    ~AllocationLimit() { failingSize = std::numeric_limits<std::size_t>::max(); }
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;
};

} // namespace

void* operator new(std::size_t size)
{
    if (size >= failingSize.load(std::memory_order_relaxed))
        throw std::bad_alloc();
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

using namespace tasquelo;

class OutOfMemoryTest : public QObject {
    Q_OBJECT

private slots:
    void commandsKeepTheTextWhenMemoryRunsOut_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("Ctrl+R") << "Ctrl+R";
        QTest::newRow("the reading menu item") << "MenuItem9";
        QTest::newRow("the study sheet") << "StudySheet";
    }

    void commandsKeepTheTextWhenMemoryRunsOut()
    {
        QFETCH(QString, command);
        test::CreatedWindow window;
        QTemporaryDir folder;
        const std::string sheetPath = folder.filePath(QStringLiteral("hoja.html")).toStdString();
        StudySheetExport* sheet = window.form.AddOns().studySheet;
        QVERIFY(sheet != nullptr);
        window.user.exportPaths = {sheetPath};
        sheet->open = [](const std::string&) { return true; };

        // Typed, then undone in part: something to undo and something to redo.
        std::string text;
        while (text.size() < (std::size_t{1} << 18))
            text += "la ola\r\nHola, la ola.\r\n";
        window.form.Editor().SetText(text);
        window.form.Editor().SetText(text + "ola");
        window.form.Memo1->undo();
        window.form.State().DocModified = false;
        QTextDocument& document = *window.form.Memo1->document();
        const int undoSteps = document.availableUndoSteps();
        const int redoSteps = document.availableRedoSteps();

        {
            // The text in and out of the editor fits; anything the size of
            // the text with readings or the page does not.
            const AllocationLimit limit(2 * text.size());
            if (command == "Ctrl+R")
                QTest::keyClick(window.form.Memo1, Qt::Key_R, Qt::ControlModifier);
            else if (command == "MenuItem9")
                window.form.findChild<QAction*>(QStringLiteral("MenuItem9"))->trigger();
            else
                sheet->Export();
        }

        QCOMPARE(window.user.Texts(),
                 std::vector<std::string>{"メモリが足りないため、実行できませんでした。テキストはそのままです。"});
        QVERIFY(window.form.Editor().GetText() == text);
        QVERIFY(!window.form.State().DocModified);
        QCOMPARE(document.availableUndoSteps(), undoSteps);
        QCOMPARE(document.availableRedoSteps(), redoSteps);
        QVERIFY(!std::filesystem::exists(sheetPath));
    }
};

QTEST_MAIN(OutOfMemoryTest)
#include "OutOfMemoryTest.moc"
