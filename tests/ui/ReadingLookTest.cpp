// Reading lines in their own colour: which lines are drawn as readings, how the
// look follows edits, saving and reopening, and that it never counts as a
// change of the document.
#include "CreatedWindow.h"

#include "support/ScratchFolder.h"
#include "support/ScriptedInteraction.h"
#include "ui/MemoEdit.h"
#include "ui/QtEditorText.h"
#include "ui/ReadingHighlighter.h"
#include "ui/TForm1.h"

#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <cmath>
#include <string>

using namespace tasquelo;

namespace {

// Whether `formats` draw the whole of a line of `length` characters in the
// colour `colour`, end to end (the bold of stressed kana is a range of its own).
bool AllInColour(const QList<QTextLayout::FormatRange>& formats, int length, const QColor& colour)
{
    int at = 0;
    for (const QTextLayout::FormatRange& range : formats) {
        if (range.start != at || range.format.foreground().color() != colour)
            return false;
        at += range.length;
    }
    return at == length;
}

// One letter a line: R drawn as a reading over the whole line, - the normal
// look, ? anything else.
QString Looks(const QPlainTextEdit& editor)
{
    const QColor reading = ReadingHighlighter::ReadingColour(editor.palette());
    QString looks;
    for (QTextBlock block = editor.document()->begin(); block.isValid(); block = block.next()) {
        const QList<QTextLayout::FormatRange> formats = block.layout()->formats();
        if (formats.isEmpty())
            looks += u'-';
        else if (AllInColour(formats, block.length() - 1, reading))
            looks += u'R';
        else
            looks += u'?';
    }
    return looks;
}

// A line as drawn: the bold characters in [brackets], those in a Latin font
// in {braces}.
QString Marks(const QTextBlock& block)
{
    const QList<QTextLayout::FormatRange> formats = block.layout()->formats();
    const auto formatAt = [&](int i) {
        for (const QTextLayout::FormatRange& range : formats) {
            if (range.start <= i && i < range.start + range.length)
                return range.format;
        }
        return QTextCharFormat();
    };
    QString marks;
    const QString text = block.text();
    for (int i = 0; i < text.size(); ++i) {
        const QTextCharFormat format = formatAt(i);
        const bool bold = format.fontWeight() >= QFont::Bold;
        const bool latin = format.fontFamilies().toStringList().contains(QStringLiteral("DejaVu Sans"));
        marks += QString(bold ? "[" : "") + (latin ? "{" : "") + text[i] + (latin ? "}" : "") + (bold ? "]" : "");
    }
    return marks.replace(QStringLiteral("]["), QString());
}

// A window past FormCreate with the rules o → オ and la → ラ, shown, so that
// whatever the highlighter waits for has happened.
struct Window : test::CreatedWindow {
    explicit Window(const std::vector<std::string>& arguments = {}) : CreatedWindow(arguments)
    {
        form.show();
        QCoreApplication::processEvents();
    }
    QString Looks() const { return ::Looks(*form.Memo1); }
    std::string Text() { return form.Editor().GetText(); }
    void Load(const std::string& text)
    {
        form.Editor().SetText(text);
        form.Memo1->document()->clearUndoRedoStacks();
        form.State().DocModified = false;
    }
    // Puts the caret at `position` and types `keys`.
    void Type(int position, const QString& keys)
    {
        QTextCursor cursor = form.Memo1->textCursor();
        cursor.setPosition(position);
        form.Memo1->setTextCursor(cursor);
        QTest::keyClicks(form.Memo1, keys);
    }
};

} // namespace

class ReadingLookTest : public QObject {
    Q_OBJECT

private slots:
    // A line is drawn as a reading exactly when it is the reading the command
    // would write for the line above it, however the text came to be.
    void ReadingLinesAreTheReadingsOfTheLineAbove_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("looks");
        QTest::newRow("as the command writes it")
            << QByteArray("Hola\r\nhオラ\r\n\r\nla ola\r\nラ オラ\r\n") << QString("-R--R-");
        QTest::newRow("upper case is read lower case") << QByteArray("LA OLA\r\nラ オラ") << QString("-R");
        QTest::newRow("a reading that passes through") << QByteArray("XYZ\r\nxyz") << QString("-R");
        QTest::newRow("one character more") << QByteArray("Hola\r\nhオラ ") << QString("--");
        QTest::newRow("case differs from the reading") << QByteArray("Hola\r\nHオラ") << QString("--");
        QTest::newRow("reading of the line two above") << QByteArray("Hola\r\n\r\nhオラ") << QString("---");
        QTest::newRow("no line above") << QByteArray("hオラ\r\nHola") << QString("--");
        QTest::newRow("reading of a reading") << QByteArray("la\r\nラ\r\nラ") << QString("-RR");
        QTest::newRow("bytes that are not UTF-8") << QByteArray("ol\xFF\r\nオl\xFF") << QString("-R");
        QTest::newRow("empty lines are never readings") << QByteArray("\r\n\r\n") << QString("---");
    }

    void ReadingLinesAreTheReadingsOfTheLineAbove()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, looks);
        Window window;
        window.Load(text.toStdString());
        QCOMPARE(window.Looks(), looks);
    }

    void ReadingCommandDrawsEveryReadingItWrites()
    {
        Window window;
        window.Load("Hola\r\n\r\nla ola\r\nsol");
        window.form.MenuItem9Click();
        QCOMPARE(window.Looks(), QStringLiteral("-R--R-R-"));
        window.form.Memo1->undo();
        QCOMPARE(window.Looks(), QStringLiteral("----"));
    }

    // Editing either line takes the look away; editing it back brings it back.
    // The reading line below an edited line is drawn again too.
    void TheLookFollowsEdits()
    {
        Window window;
        window.Load("Hola\r\nhオラ\r\nla\r\nラ");
        QCOMPARE(window.Looks(), QStringLiteral("-R-R"));

        window.Type(4, QStringLiteral("s")); // "Holas": the line below no longer reads it
        QCOMPARE(window.Looks(), QStringLiteral("---R"));
        window.form.Memo1->undo();
        QCOMPARE(window.Looks(), QStringLiteral("-R-R"));

        window.Type(8, QStringLiteral("x")); // into the reading line itself
        QCOMPARE(window.Looks(), QStringLiteral("---R"));
        QTest::keyClick(window.form.Memo1, Qt::Key_Backspace);
        QCOMPARE(window.Looks(), QStringLiteral("-R-R"));

        // Joining "hオラ" and "la" makes "hオラla" the line above "ラ".
        window.Type(8, QString());
        QTest::keyClick(window.form.Memo1, Qt::Key_Delete);
        QCOMPARE(window.Text(), std::string("Hola\r\nhオラla\r\nラ"));
        QCOMPARE(window.Looks(), QStringLiteral("---"));
        // Splitting a line in two makes its second half the line above.
        window.Load("xla\r\nラ");
        QCOMPARE(window.Looks(), QStringLiteral("--"));
        window.Type(1, QString());
        QTest::keyClick(window.form.Memo1, Qt::Key_Return);
        QCOMPARE(window.Looks(), QStringLiteral("--R"));
    }

    // Saved, then opened again, from the command line or by a drop: the look
    // is back, and nothing asks to save on the way out.
    void ReadingsStayReadingsAfterSavingAndReopening()
    {
        test::ScratchFolder folder;
        const std::string path = folder.Path("lectura.txt");
        {
            Window window;
            window.Load("Hola\r\nla ola");
            window.form.MenuItem9Click();
            window.user.savePaths.push_back(path);
            window.form.MenuItem3Click();
            QVERIFY(!window.form.State().DocModified);
        }
        // Drawn during the load itself, under its wait cursor, not later
        // from the event loop.
        {
            test::TableFile table(test::HolaRules);
            ScriptedInteraction user;
            TForm1 form(&user);
            QVERIFY(form.FormCreate({path}, table.Path()));
            QCOMPARE(Looks(*form.Memo1), QStringLiteral("-R-R-"));
        }
        Window fromCommandLine({path});
        QCOMPARE(fromCommandLine.Looks(), QStringLiteral("-R-R-"));

        Window dropped;
        dropped.form.FormDropFiles({path});
        QCOMPARE(dropped.Looks(), QStringLiteral("-R-R-"));
        for (Window* window : {&fromCommandLine, &dropped}) {
            QVERIFY(window->form.close());
            QCOMPARE(window->user.shown.size(), std::size_t{0});
        }
    }

    // Drawing the readings makes Qt report changes of text that did not
    // change: they raise no change event, leave no undo step and do not make
    // the document modified, so closing asks nothing.
    void TheLookIsNeverAChange()
    {
        test::ScratchFolder folder;
        const std::string path = folder.Write("con lecturas.txt", "\xEF\xBB\xBFHola\r\nhオラ\r\nla ola\r\nラ オラ\r\n");

        Window window;
        QSignalSpy changes(&dynamic_cast<QtEditorText&>(window.form.Editor()), &QtEditorText::Changed);
        window.form.FormDropFiles({path});
        changes.clear();
        QCoreApplication::processEvents();
        QCOMPARE(window.Looks(), QStringLiteral("-R-R-"));

        // Everything that draws the lines again: a new palette, a new font.
        QPalette dark = window.form.Memo1->palette();
        dark.setColor(QPalette::Base, Qt::black);
        dark.setColor(QPalette::Text, Qt::white);
        window.form.Memo1->setPalette(dark);
        QCoreApplication::processEvents();
        QFont larger = window.form.Memo1->font();
        larger.setPointSizeF(larger.pointSizeF() * 2);
        window.form.Memo1->setFont(larger);
        QCoreApplication::processEvents();
        QCOMPARE(window.Looks(), QStringLiteral("-R-R-"));

        QCOMPARE(changes.count(), 0);
        QVERIFY(!window.form.State().DocModified);
        QVERIFY(!window.form.Memo1->document()->isUndoAvailable());
        QVERIFY(window.form.close());
        QCOMPARE(window.user.shown.size(), std::size_t{0});
    }

    // In a reading line the kana of each word's stressed syllable are bold,
    // wherever the characters before them stand in the editor, and a dash
    // is in a Latin font (a comma is narrow in any font). Drawing them
    // changes nothing else.
    void StressedKanaAreBold()
    {
        // 0x81 is no letter in any encoding a Spanish text comes in: it
        // stays apart from the word before it.
        const std::string text = "Hola ola\x81 la, ola\xE2\x80\x94\r\nhオラ オラ\x81 ラ, オラ\xE2\x80\x94";
        Window window;
        window.Load(text);
        QSignalSpy changes(&dynamic_cast<QtEditorText&>(window.form.Editor()), &QtEditorText::Changed);
        QFont larger = window.form.Memo1->font();
        larger.setPointSizeF(larger.pointSizeF() * 2);
        window.form.Memo1->setFont(larger); // draws every line again
        QCoreApplication::processEvents();

        QCOMPARE(window.Looks(), QStringLiteral("-R"));
        QCOMPARE(Marks(window.form.Memo1->document()->begin()), QStringLiteral("Hola ola\xDC81 la, ola\u2014"));
        QCOMPARE(Marks(window.form.Memo1->document()->lastBlock()),
                 QStringLiteral("[hオ]ラ [オ]ラ\xDC81 ラ, [オ]ラ{\u2014}"));
        QCOMPARE(window.Text(), text);
        QCOMPARE(changes.count(), 0);
        QVERIFY(!window.form.State().DocModified);
        QVERIFY(!window.form.Memo1->document()->isUndoAvailable());
    }

    // In a document longer than the lines one change draws at once, the lines
    // further down get their look when they are scrolled into view, in the
    // palette's colour of that moment, and still follow edits.
    void LinesFarDownGetTheirLookWhenShown()
    {
        const int pairs = ReadingHighlighter::LinesDrawnAtOnce * 2;
        std::string text;
        for (int pair = 0; pair < pairs; ++pair)
            text += pair == 0 ? "la ola\r\nラ オラ" : "\r\nla ola\r\nラ オラ";
        Window window;
        window.Load(text);
        QPlainTextEdit& editor = *window.form.Memo1;
        const auto scrollTo = [&](QTextCursor::MoveOperation where) {
            editor.moveCursor(where);
            editor.ensureCursorVisible();
            QCoreApplication::processEvents();
        };
        const QString drawn = QString("-R").repeated(5);
        scrollTo(QTextCursor::End);
        QCOMPARE(window.Looks().right(10), drawn);

        QPalette dark = editor.palette();
        dark.setColor(QPalette::Base, Qt::black);
        dark.setColor(QPalette::Text, Qt::white);
        editor.setPalette(dark);
        QCoreApplication::processEvents();
        QCOMPARE(window.Looks().right(10), drawn);
        scrollTo(QTextCursor::Start); // drawn in the old colour, off screen
        QCOMPARE(window.Looks().left(10), drawn);

        scrollTo(QTextCursor::End);
        window.Type(editor.document()->lastBlock().previous().position(), QStringLiteral("s"));
        QCOMPARE(window.Looks().right(4), QStringLiteral("-R--"));
        editor.undo();
        QCOMPARE(window.Looks().right(4), QStringLiteral("-R-R"));
    }

    // The colour is the palette's, blended: it differs from the text's, keeps
    // most of the text's contrast with the background, and follows a change
    // of palette to a dark one.
    void TheColourComesFromThePalette()
    {
        Window window;
        window.Load("la\r\nラ");
        QPalette light = window.form.Memo1->palette();
        light.setColor(QPalette::Base, Qt::white);
        light.setColor(QPalette::Text, Qt::black);
        light.setColor(QPalette::Highlight, QColor(0x30, 0x8c, 0xc6));
        QPalette dark = light;
        dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
        dark.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0xe0));
        dark.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
        for (const QPalette& palette : {light, dark}) {
            window.form.Memo1->setPalette(palette);
            QCoreApplication::processEvents();
            const QColor colour = ReadingHighlighter::ReadingColour(palette);
            const QColor text = palette.color(QPalette::Text);
            const QColor base = palette.color(QPalette::Base);
            QCOMPARE_NE(colour, text);
            QVERIFY2(std::abs(colour.lightnessF() - base.lightnessF())
                         >= 0.5 * std::abs(text.lightnessF() - base.lightnessF()),
                     qPrintable(colour.name()));
            // Looks() compares with the colour of the editor's palette now.
            QCOMPARE(window.Looks(), QStringLiteral("-R"));
        }
    }
};

QTEST_MAIN(ReadingLookTest)
#include "ReadingLookTest.moc"
