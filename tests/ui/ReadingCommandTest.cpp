// The reading command on texts of every kind the editor holds: it leaves the
// text AddReadings writes, byte for byte, as one change and one undo step
// that gives the old text back exactly.
#include "CreatedWindow.h"

#include "reading/AddReadings.h"
#include "ui/MemoEdit.h"
#include "ui/QtEditorText.h"

#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

#include <string>

using namespace tasquelo;

namespace {

// A thousand lines, each ended by CRLF; those whose index divides by 7 (0, 7, ... 994) are empty,
// so the text opens with an empty line.
std::string ManyLines()
{
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += i % 7 == 0 ? "\r\n" : "la ola " + std::to_string(i) + "\r\n";
    return text;
}

} // namespace

class ReadingCommandTest : public QObject {
    Q_OBJECT

private slots:
    void TheTextIsTheTextWithReadings_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("one line, no final line break") << QByteArray("Hola");
        QTest::newRow("a final line break") << QByteArray("Hola\r\n");
        QTest::newRow("line breaks only") << QByteArray("\r\n\r\n");
        QTest::newRow("empty lines between and after") << QByteArray("\r\nla\r\n\r\nola\r\n\r\n");
        // Three ways to be invalid: 0xFF occurs nowhere in UTF-8, 0xC3 is a lead byte cut off by
        // the line break, 0x80 continues nothing.
        QTest::newRow("bytes that are not UTF-8") << QByteArray("ol\xFF\r\n\xC3\r\nla \x80");
        // QTextDocument splits blocks at U+2029, yet here it is part of a line and must come back
        // as its three bytes.
        QTest::newRow("U+2029 in lines") << QByteArray("la\xE2\x80\xA9ola\r\n\xE2\x80\xA9");
        // QTextDocument marks the start and end of frames with these two code points internally.
        QTest::newRow("U+FDD0 and U+FDD1 lines") << QByteArray("\xEF\xB7\x90\r\nla \xEF\xB7\x91");
        // ED B2 80 spells U+DC80, a lone surrogate like those the editor holds for invalid bytes,
        // so these three bytes must not come back as the single byte 0x80.
        QTest::newRow("surrogates written as UTF-8, lone surrogates in the editor")
            << QByteArray("\xED\xB2\x80o\r\n\xED\xA0\x80la\xED\xBF\xBF");
        QTest::newRow("a character beyond U+FFFF") << QByteArray("\xF0\x9F\x98\x80 la");
        QTest::newRow("readings already under the lines") << QByteArray("la\r\nラ\r\n");
        QTest::newRow("a thousand lines, some empty") << QByteArray::fromStdString(ManyLines());
    }

    void TheTextIsTheTextWithReadings()
    {
        QFETCH(QByteArray, text);
        const std::string before = text.toStdString();
        test::CreatedWindow window;
        window.form.show();
        window.form.Editor().SetText(before);
        QTextDocument& document = *window.form.Memo1->document();
        // Without this, a step left by loading could keep undo available and fail the check after
        // the single undo below.
        document.clearUndoRedoStacks();
        window.form.State().DocModified = false;
        QSignalSpy changes(&dynamic_cast<QtEditorText&>(window.form.Editor()), &QtEditorText::Changed);

        window.form.MenuItem9Click();
        const std::string after = AddReadings(before, *window.form.Readings());
        QVERIFY(window.form.Editor().GetText() == after);
        // The spy was attached after loading, and its count is never reset: command, undo and redo
        // bring it to 1, 2 and 3.
        QCOMPARE(changes.count(), 1);
        QVERIFY(window.form.State().DocModified);

        window.form.Memo1->undo();
        QVERIFY(window.form.Editor().GetText() == before);
        QCOMPARE(changes.count(), 2);
        QVERIFY(!document.isUndoAvailable());

        window.form.Memo1->redo();
        QVERIFY(window.form.Editor().GetText() == after);
        QCOMPARE(changes.count(), 3);
    }
};

QTEST_MAIN(ReadingCommandTest)
#include "ReadingCommandTest.moc"
