// The read view's PDF export in the real window: what it asks, what it
// writes, and, read back with pdftotext, that every word of the pages has its
// katakana centred above it.
#include "support/ScratchFolder.h"
#include "support/ScriptedInteraction.h"
#include "ui/MemoEdit.h"
#include "ui/ReadMode.h"
#include "ui/ReadView.h"
#include "ui/ReadingPdf.h"
#include "ui/ReadingPdfExport.h"
#include "ui/TForm1.h"

#include <QAction>
#include <QMenu>
#include <QProcess>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <memory>

using namespace tasquelo;

namespace {

// The real window with the shipped table; the scripted user answers its PDF
// export's save dialog (exportPaths).
struct Window {
    ScriptedInteraction user;
    TForm1 form{&user};
    ReadingPdfExport* pdf = nullptr;

    Window()
    {
        if (!form.FormCreate({}, TASQUELO_TABLE))
            qFatal("the shipped table did not load");
        pdf = form.AddOns().pdf;
        if (pdf == nullptr)
            qFatal("no PDF export in the window");
    }

    // The view's context menu, after F2.
    std::unique_ptr<QMenu> ViewMenu()
    {
        ReadMode* mode = form.AddOns().readMode;
        QTest::keyClick(form.Memo1, Qt::Key_F2);
        if (!mode->Showing())
            qFatal("F2 did not show the read view");
        return std::unique_ptr<QMenu>(mode->CreateViewMenu());
    }
};

// A word as pdftotext -bbox gives it, in points from the page's top left.
struct PdfWord {
    int page = 0;
    QString text;
    QRectF box;
};

// Runs pdftotext with its output on stdout and turns each word element into a PdfWord. A timeout,
// a failed start or a non-zero exit ends the whole test program through qFatal.
std::vector<PdfWord> WordsOf(const QString& pdfPath)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0)
        qFatal("pdftotext failed");
    const QString page = QString::fromUtf8(pdftotext.readAllStandardOutput());
    // Matches either the start of a page element or a whole word element. Matches come in document
    // order, so counting the page starts gives the page of each word that follows, the first page
    // being 1.
    static const QRegularExpression word(QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" "
                                                        "xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<PdfWord> words;
    int pageNumber = 0;
    for (const QRegularExpressionMatch& m : word.globalMatch(page)) {
        if (m.captured(0) == QStringLiteral("<page ")) {
            ++pageNumber;
            continue;
        }
        const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
        words.push_back({pageNumber, m.captured(5), QRectF(topLeft, bottomRight)});
    }
    return words;
}

// One character of the Unicode Katakana block (U+30A0 to U+30FF) is enough. The block includes the
// long-vowel mark ー, but not the half-width forms.
bool HasKatakana(const QString& text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x30A0 && c.unicode() <= 0x30FF; });
}

bool IsLettersOnly(const QString& text)
{
    // The empty check is needed because all_of is true for an empty range.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

// A paragraph long enough to wrap several times on the page.
QString LongParagraph()
{
    // The sentence has 16 words and is repeated 12 times, giving the 12 * 16 of the word count in
    // the first test. Changing either changes that sum.
    QStringList words;
    for (int i = 0; i < 12; ++i)
        words << QStringLiteral("El niño juega con su guitarra en el jardín mientras la cigüeña vuela sobre el río");
    return words.join(QLatin1Char(' '));
}

} // namespace

class ReadingPdfExportTest : public QObject {
    Q_OBJECT

private slots:
    void savesThePagesWithEveryWordUnderItsKana()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        Window window;
        test::ScratchFolder folder;
        // Ctrl+R's result: the reading lines are not in the view, nor in the PDF.
        QStringList lines{QStringLiteral("Mañana vamos a la playa con Jorge"), QString(), LongParagraph()};
        for (int i = 0; i < 60; ++i)
            lines << QStringLiteral("La cigüeña vuela sobre el río");
        window.form.Editor().SetText(lines.join(QStringLiteral("\r\n")).toStdString());
        QTest::keyClick(window.form.Memo1, Qt::Key_R, Qt::ControlModifier);
        const std::string text = window.form.Editor().GetText();
        window.form.State().DocFileName = folder.Path("cuento.txt");
        window.form.State().DocModified = false;
        const std::string chosen = folder.Path("lectura.pdf");
        window.user.exportPaths = {chosen};
        window.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window.form));

        std::unique_ptr<QMenu> menu = window.ViewMenu();
        auto* item = menu->findChild<QAction*>(QStringLiteral("ReadingPdfItem"));
        QVERIFY(item != nullptr);
        QCOMPARE(item->text(), QStringLiteral("PDFとして書き出し..."));
        item->trigger();

        // Asked beside the document, and no box shown.
        QCOMPARE(window.user.Transcript(), std::vector<std::string>{"export " + folder.Path("|cuento.pdf")});
        QCOMPARE(window.user.shown.front().caption, "Save as PDF");
        QCOMPARE(window.form.Editor().GetText(), text);
        QVERIFY(!window.form.State().DocModified);

        const std::vector<PdfWord> words = WordsOf(QString::fromStdString(chosen));
        int spanish = 0;
        int pages = 0;
        for (const PdfWord& word : words) {
            pages = std::max(pages, word.page);
            if (HasKatakana(word.text) || !IsLettersOnly(word.text))
                continue;
            ++spanish;
            // The nearest kana just above it, overlapping it.
            const PdfWord* kana = nullptr;
            for (const PdfWord& k : words) {
                if (k.page != word.page || !HasKatakana(k.text) || k.box.bottom() > word.box.top() + 1
                    || word.box.top() - k.box.bottom() > word.box.height() || k.box.right() < word.box.left()
                    || k.box.left() > word.box.right())
                    continue;
                if (kana == nullptr
                    || qAbs(k.box.center().x() - word.box.center().x())
                           < qAbs(kana->box.center().x() - word.box.center().x()))
                    kana = &k;
            }
            QVERIFY2(kana != nullptr, qPrintable(QStringLiteral("no kana above %1").arg(word.text)));
            QVERIFY2(qAbs(kana->box.center().x() - word.box.center().x()) < 1.5,
                     qPrintable(QStringLiteral("%1 (%2..%3) under %4 (%5..%6)")
                                    .arg(word.text)
                                    .arg(word.box.left())
                                    .arg(word.box.right())
                                    .arg(kana->text)
                                    .arg(kana->box.left())
                                    .arg(kana->box.right())));
        }
        // Every word of the text is on the pages, and they run over more than one.
        QCOMPARE(spanish, 7 + 12 * 16 + 60 * 6);
        QVERIFY(pages > 1);
    }

    // A long document shows how far the pages got; given up, nothing is
    // written, not even over the file that was there.
    void givenUpItWritesNothing()
    {
        Window window;
        test::ScratchFolder folder;
        std::string text;
        for (int i = 0; i < 3000; ++i)
            text += "La cigüeña vuela sobre el río\r\n";
        window.form.Editor().SetText(text);
        const std::string chosen = folder.Write("lectura.pdf", "old");
        window.user.exportPaths = {chosen};
        window.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window.form));

        std::vector<int> told;
        const QByteArray stopped = ReadingPdf(*window.form.Memo1->document(), *window.form.Readings(),
                                              window.form.Memo1->font(), QStringLiteral("t"), [&](int linesDone) {
                                                  told.push_back(linesDone);
                                                  return told.size() < 3;
                                              });
        QVERIFY(stopped.isEmpty());
        QCOMPARE(told, (std::vector<int>{0, 20, 40}));

        // The progress box's キャンセル, pressed once the box is up (shown at
        // once here: on a fast machine these pages take less than the half
        // second after which users see it).
        window.pdf->progressDelay = std::chrono::milliseconds(0);
        QTimer press;
        QObject::connect(&press, &QTimer::timeout, [&] {
            if (auto* progress = window.form.findChild<QProgressDialog*>(QStringLiteral("ReadingPdfProgress")))
                progress->cancel();
        });
        press.start(0);
        std::unique_ptr<QMenu> menu = window.ViewMenu();
        menu->findChild<QAction*>(QStringLiteral("ReadingPdfItem"))->trigger();
        QVERIFY(window.user.Texts().empty());
        QCOMPARE(test::ReadBytes(chosen).value_or(""), std::string("old"));
        QVERIFY(window.form.findChild<QProgressDialog*>() == nullptr);
    }

    void aFolderItCannotWriteToIsSaidAndNothingIsLeft()
    {
        Window window;
        test::ScratchFolder folder;
        window.form.Editor().SetText("Hola\r\n");
        window.user.exportPaths = {folder.Path("no/lectura.pdf")};
        window.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window.form));
        std::unique_ptr<QMenu> menu = window.ViewMenu();
        menu->findChild<QAction*>(QStringLiteral("ReadingPdfItem"))->trigger();
        QCOMPARE(window.user.Texts().size(), 1u);
        QVERIFY(window.user.Texts().front().rfind("PDFを書き出せませんでした。", 0) == 0);
        QVERIFY(!std::filesystem::exists(folder.Path("no")));
    }
};

QTEST_MAIN(ReadingPdfExportTest)
#include "ReadingPdfExportTest.moc"
