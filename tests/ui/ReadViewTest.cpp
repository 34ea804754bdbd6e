// The read view: the layout of a paragraph on its own, then the view in the
// real window (F2 and Escape, the document left alone, the caret at the word
// clicked).
#include "CreatedWindow.h"

#include "reading/Transcriber.h"
#include "ui/MemoEdit.h"
#include "ui/ReadAloud.h"
#include "ui/ReadMode.h"
#include "ui/ReadView.h"
#include "ui/RubyLayout.h"
#include "ui/TForm1.h"

#include <QTest>
#include <QTextBlock>
#include <QToolTip>

#include <algorithm>
#include <cstdlib>

using namespace tasquelo;

namespace {

// clang-format off
const ReadingTable Table{{
    {"ca", "カ", 2}, {"sa", "サ", 2}, {"la", "ラ", 2}, {"do", "ド", 2}, {"ce", "セ", 2}, {"ho", "ホ", 2},
    {"a", "ア", 1},  {"o", "オ", 1},  {"e", "エ", 1},  {"l", "ル", 1},  {"s", "ス", 1},  {"n", "ン", 1},
}};
// clang-format on

// Takes the words clicked instead of the speech service.
struct HeardWords : Speaker {
    QStringList* heard;
    explicit HeardWords(QStringList& list) : heard(&list) {}
    bool Say(const QString& text, Accent, Pace pace) override
    {
        heard->append(pace == Pace::Slow ? QStringLiteral("slow ") + text : text);
        return true;
    }
    void Stop() override {}
};

} // namespace

class ReadViewTest : public QObject {
    Q_OBJECT
private slots:
    void LayoutKeepsEachWordUnderItsKana_data();
    void LayoutKeepsEachWordUnderItsKana();
    void F2ShowsTheDocumentAndGivesItBackUntouched();
    void OpensOnAFullPage();
    void FollowsZoomPaletteSizeAndEdits();
    void TooltipGivesSyllablesStressAndKana();
};

void ReadViewTest::LayoutKeepsEachWordUnderItsKana_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<qreal>("width");
    QTest::newRow("short line") << QStringLiteral("la casa") << 400.0;
    QTest::newRow("wraps between words") << QStringLiteral("la casa sola, la cosa; ola del ocaso hola la casa")
                                         << 120.0;
    QTest::newRow("kana wider than the word") << QStringLiteral("n n n nnnn sss n") << 60.0;
    QTest::newRow("punctuation stays with its word") << QStringLiteral("¡Hola! ¿casa? «ocaso» 12 %") << 90.0;
    QTest::newRow("empty line") << QString() << 100.0;
}

void ReadViewTest::LayoutKeepsEachWordUnderItsKana()
{
    QFETCH(QString, line);
    QFETCH(qreal, width);
    const std::string bytes = line.toStdString();
    const std::vector<RubyPiece> pieces = RubyParagraph(bytes, *Transcriber::Build(Table));
    const RubyFonts fonts(QFont(QStringLiteral("DejaVu Serif"), 14));
    const RubyParagraphLayout layout = LayOutRubyParagraph(bytes, pieces, fonts, width);

    QVERIFY(layout.height >= RubyLineHeight(fonts) - 0.01);
    std::vector<std::size_t> rubies;
    for (const RubyBox& box : layout.boxes) {
        const RubyPiece& piece = pieces[box.piece];
        QVERIFY(piece.kind != RubyPiece::Kind::Space);
        QVERIFY2(box.word.right() <= width + 0.01 && box.kana.right() <= width + 0.01, qPrintable(line));
        QVERIFY(box.word.left() >= 0);
        if (piece.kind == RubyPiece::Kind::Ruby) {
            rubies.push_back(box.piece);
            QVERIFY2(qAbs(box.word.center().x() - box.kana.center().x()) < 0.01, "kana centred over its word");
            QVERIFY2(box.kana.bottom() <= box.word.top(), "kana above its word");
        }
        for (const RubyBox& other : layout.boxes) {
            if (&other == &box)
                continue;
            QVERIFY2(!box.word.intersects(other.word), "words overlap");
            QVERIFY2(box.kana.isEmpty() || other.kana.isEmpty() || !box.kana.intersects(other.kana), "kana overlap");
        }
    }
    // Every word has one box: none is split.
    std::vector<std::size_t> expected;
    for (std::size_t i = 0; i < pieces.size(); ++i)
        if (pieces[i].kind == RubyPiece::Kind::Ruby)
            expected.push_back(i);
    QCOMPARE(rubies, expected);
}

void ReadViewTest::F2ShowsTheDocumentAndGivesItBackUntouched()
{
    // A line, its reading (left out of the view), a line the view shows.
    test::CreatedWindow window;
    window.form.Memo1->setPlainText(QStringLiteral("ola la ola\nオラ ラ オラ\nla ola"));
    window.form.State().DocModified = false;
    window.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.form));
    int changes = 0;
    connect(window.form.Memo1->document(), &QTextDocument::contentsChanged, [&] { ++changes; });
    QStringList heard;
    window.form.AddOns().readAloud->UseSpeaker(std::make_unique<HeardWords>(heard));
    ReadMode* mode = window.form.AddOns().readMode;
    QVERIFY(mode != nullptr);

    QTest::keyClick(window.form.Memo1, Qt::Key_F2);
    QVERIFY(mode->Showing());
    ReadView& view = *mode->View();
    QCOMPARE(view.geometry(), window.form.Memo1->rect());
    QVERIFY(view.hasFocus());
    QVERIFY(!view.ParagraphAt(0).readingLine);
    QVERIFY(view.ParagraphAt(1).readingLine);
    QVERIFY(!view.ParagraphAt(2).readingLine);

    // A click on the first box of the last line puts the caret there.
    const ReadView::Paragraph& first = view.ParagraphAt(0);
    const ReadView::Paragraph& last = view.ParagraphAt(2);
    const QPointF onLa = last.layout.boxes.front().word.center() + QPointF(12, 12 + first.layout.height);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, onLa.toPoint());
    QCOMPARE(heard, QStringList{QStringLiteral("la")});
    QTest::keyClick(&view, Qt::Key_PageDown);
    QTest::keyClick(&view, Qt::Key_Home);

    QTest::keyClick(&view, Qt::Key_F2);
    QVERIFY(!mode->Showing());
    QCOMPARE(window.form.Memo1->textCursor().blockNumber(), 2);
    QCOMPARE(window.form.Memo1->textCursor().positionInBlock(), 0);

    QTest::keyClick(window.form.Memo1, Qt::Key_F2);
    QVERIFY(mode->Showing());
    QTest::keyClick(&view, Qt::Key_Escape);
    QVERIFY(!mode->Showing());
    QVERIFY(window.form.Memo1->hasFocus());

    QCOMPARE(changes, 0);
    QVERIFY(!window.form.State().DocModified);
    QVERIFY(!window.form.Memo1->document()->isUndoAvailable());
    QCOMPARE(window.form.Memo1->toPlainText(), QStringLiteral("ola la ola\nオラ ラ オラ\nla ola"));
    // Closing asks nothing: there is nothing to save.
    QVERIFY(window.form.close());
    QVERIFY(window.user.shown.empty());
}

// Opened with the caret on the last line (as after Ctrl+R), or scrolled to
// the end, the view shows a full page, not the last line alone on an empty one.
void ReadViewTest::OpensOnAFullPage()
{
    for (const int lines : {3, 200}) {
        test::CreatedWindow window;
        QStringList text;
        for (int i = 0; i < lines; ++i)
            text << QStringLiteral("ola la ola");
        window.form.Memo1->setPlainText(text.join(QLatin1Char('\n')) + QLatin1Char('\n'));
        window.form.Memo1->moveCursor(QTextCursor::End);
        window.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window.form));
        ReadMode* mode = window.form.AddOns().readMode;
        QTest::keyClick(window.form.Memo1, Qt::Key_F2);
        QVERIFY(mode->Showing());
        ReadView& view = *mode->View();
        QCoreApplication::processEvents();
        const qreal lineHeight = view.ParagraphAt(0).layout.height;
        // How many lines a page holds, give or take the margins.
        const int page = static_cast<int>(view.viewport()->height() / lineHeight);
        const int expectedTop = std::max(0, lines + 1 - page);
        QVERIFY2(std::abs(view.TopLine() - expectedTop) <= 1,
                 qPrintable(QStringLiteral("%1 lines: top %2, page %3").arg(lines).arg(view.TopLine()).arg(page)));
        QTest::keyClick(&view, Qt::Key_End);
        QVERIFY(std::abs(view.TopLine() - expectedTop) <= 1);
    }
}

// The view follows the editor: its zoom (keys in the view), its palette,
// the window's size (the same line stays on top), and edits made while the
// editor is in front; and a click of an earlier showing no longer moves the
// caret.
void ReadViewTest::FollowsZoomPaletteSizeAndEdits()
{
    test::CreatedWindow window;
    QStringList text;
    for (int i = 0; i < 200; ++i)
        text << QStringLiteral("ola la ola hola la ola ola la ola hola la ola");
    window.form.Memo1->setPlainText(text.join(QLatin1Char('\n')));
    QStringList heard;
    window.form.AddOns().readAloud->UseSpeaker(std::make_unique<HeardWords>(heard));
    window.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.form));
    ReadMode* mode = window.form.AddOns().readMode;
    QTest::keyClick(window.form.Memo1, Qt::Key_F2);
    ReadView& view = *mode->View();
    const qreal height = view.HeightOf(0);

    QTest::keyClick(&view, Qt::Key_Plus, Qt::ControlModifier);
    QTest::keyClick(&view, Qt::Key_Plus, Qt::ControlModifier);
    QVERIFY2(view.HeightOf(0) > height * 1.1, "Ctrl++ in the view zooms in");
    QTest::keyClick(&view, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(view.HeightOf(0), height);

    QPalette dark = window.form.Memo1->palette();
    dark.setColor(QPalette::Base, Qt::black);
    dark.setColor(QPalette::Text, Qt::white);
    window.form.Memo1->setPalette(dark);
    const QImage shot = view.viewport()->grab().toImage();
    QCOMPARE(shot.pixelColor(2, 2), QColor(Qt::black));
    const RubyBox& word = view.ParagraphAt(0).layout.boxes.front();
    bool light = false;
    for (int x = 0; x < static_cast<int>(word.word.width()); ++x)
        light = light
                || shot.pixelColor(12 + static_cast<int>(word.word.left()) + x,
                                   12 + static_cast<int>(word.word.center().y()))
                           .lightness()
                       > 128;
    QVERIFY2(light, "the words are drawn in the palette's text colour");

    view.ScrollToLine(50);
    window.form.resize(200, window.form.height());
    QCoreApplication::processEvents();
    QCOMPARE(view.TopLine(), 50);
    QVERIFY(view.HeightOf(50) > height); // the narrower paragraph wraps

    // A click, back to the editor: the caret is at the word clicked.
    const QPointF onFirstWord = view.ParagraphAt(50).layout.boxes.front().word.center() + QPointF(12, 12);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, onFirstWord.toPoint());
    QTest::keyClick(&view, Qt::Key_F2);
    QCOMPARE(window.form.Memo1->textCursor().blockNumber(), 50);
    // Moved in the editor and shown again without a click: the caret stays.
    window.form.Memo1->moveCursor(QTextCursor::Start);
    window.form.Memo1->moveCursor(QTextCursor::EndOfBlock);
    QTest::keyClick(window.form.Memo1, Qt::Key_Return);
    QTest::keyClicks(window.form.Memo1, QStringLiteral("la"));
    QTest::keyClick(window.form.Memo1, Qt::Key_F2);
    QCOMPARE(view.ParagraphAt(1).line, std::string("la"));
    QTest::keyClick(&view, Qt::Key_F2);
    QCOMPARE(window.form.Memo1->textCursor().blockNumber(), 1);
}

void ReadViewTest::TooltipGivesSyllablesStressAndKana()
{
    test::CreatedWindow window;
    window.form.Memo1->setPlainText(QStringLiteral("hola"));
    window.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.form));
    QTest::keyClick(window.form.Memo1, Qt::Key_F2);
    ReadView& view = *window.form.AddOns().readMode->View();
    const QPoint onHola = (view.ParagraphAt(0).layout.boxes.front().word.center() + QPointF(12, 12)).toPoint();
    QHelpEvent help(QEvent::ToolTip, onHola, view.viewport()->mapToGlobal(onHola));
    QCoreApplication::sendEvent(view.viewport(), &help);
    QCOMPARE(QToolTip::text(), QStringLiteral("<b>ho</b>-la, hオラ"));
}

QTEST_MAIN(ReadViewTest)
#include "ReadViewTest.moc"
