// The editor keeps any document byte for byte: the codec on its own, then
// random byte strings through the real widget, its selection and its own
// copy and paste.
#include "text/LineBreaks.h"
#include "ui/EditorCodec.h"
#include "ui/MemoEdit.h"
#include "ui/QtEditorText.h"

#include <QApplication>
#include <QClipboard>
#include <QGlyphRun>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>

#include <random>
#include <string>
#include <vector>

using namespace tasquelo;

// QTest keeps data rows by metatype, so addColumn and QFETCH need std::string declared here. The
// macro specialises a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(std::string)

namespace {

// Builds a string from raw UTF-16 units. Appending a QChar checks nothing, so a lone surrogate
// such as 0xDC82 goes in as given.
QString Units(std::initializer_list<char16_t> units)
{
    QString text;
    for (const char16_t unit : units)
        text += QChar(unit);
    return text;
}

// clang-format off
// Pieces that Qt or a careless decoder would alter, mixed with random bytes.
const std::vector<std::string> Awkward = {
    "\r", "\n", "\r\n", std::string(1, '\0'), "\t", "a", "\xC3\xB1",  // ñ
    "\xC2\xA0",                                                       // NBSP
    "\xE2\x80\xA8", "\xE2\x80\xA9",                                   // U+2028, U+2029
    "\xEF\xB7\x90", "\xEF\xB7\x91",                                   // U+FDD0, U+FDD1
    "\xEF\xBB\xBF", "\xEF\xBF\xBC", "\xEF\xBF\xBD", "\xEF\xBF\xBF",   // FEFF, FFFC, FFFD, FFFF
    "\xF0\x9F\x98\x80",                                               // an emoji
    "\x82\xA0\x82\xA2",                                               // Shift_JIS あい
    "\xED\xA0\x80", "\xED\xB2\x80",                                   // encoded surrogates
    "\xC0\xAF", "\xE0\x80\xAF", "\xF4\x90\x80\x80", "\xF8\x88\x80\x80\x80", // overlong, too big
    "\xE3\x81", "\xF0\x9F\x98", "\x80", "\xBF", "\xFE", "\xFF",       // truncated, stray
    "\x1A", "\x0B", "\x0C", "\xC2\x85",                               // Ctrl-Z, VT, FF, NEL
    // clang-format on
};

// Joins 0 to 24 pieces, about one in four a single random byte and the rest from Awkward, with
// nothing between them. Neighbours can therefore merge: "\xE3\x81" followed by "\x80" is a
// well-formed character, and "\r" followed by "\n" is one line break. The result may be empty.
std::string RandomBytes(std::mt19937& random)
{
    std::uniform_int_distribution<int> length(0, 24);
    std::uniform_int_distribution<int> choice(0, 3);
    std::uniform_int_distribution<std::size_t> piece(0, Awkward.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string bytes;
    for (int n = length(random); n > 0; --n) {
        if (choice(random) == 0)
            bytes += static_cast<char>(byte(random));
        else
            bytes += Awkward[piece(random)];
    }
    return bytes;
}

} // namespace

// The tests on the widget each build their own MemoEdit. They share only the application's
// clipboard, so a test that pastes must first fill it.
class EditorCodecTest : public QObject {
    Q_OBJECT

private slots:
    // Each row is checked in both directions. A byte that is not taken as part of a character
    // becomes the lone low surrogate 0xDC00 + byte, so 0x82 is held as 0xDC82 and can be turned
    // back.
    void DecodesWellFormedTextAndEscapesTheRest_data()
    {
        QTest::addColumn<std::string>("bytes");
        QTest::addColumn<QString>("decoded");
        QTest::newRow("ascii and CR LF") << std::string("ab\r\nc") << QStringLiteral("ab\r\nc");
        QTest::newRow("Spanish and kana") << std::string("ñandú ハ") << QStringLiteral("ñandú ハ");
        QTest::newRow("NBSP and U+2028 stay characters")
            << std::string("\xC2\xA0\xE2\x80\xA8") << Units({0x00A0, 0x2028});
        QTest::newRow("emoji as a surrogate pair") << std::string("\xF0\x9F\x98\x80") << Units({0xD83D, 0xDE00});
        // Well-formed, yet escaped: Qt's documents use U+2029 as their paragraph separator and the
        // encoder writes it as CR LF, so kept as a character it would come back as 0D 0A.
        QTest::newRow("U+2029 byte by byte") << std::string("\xE2\x80\xA9") << Units({0xDCE2, 0xDC80, 0xDCA9});
        // Qt's text documents mark the start and end of a frame with U+FDD0 and U+FDD1, so these
        // cannot stay characters either.
        QTest::newRow("U+FDD0 byte by byte") << std::string("\xEF\xB7\x90") << Units({0xDCEF, 0xDCB7, 0xDC90});
        QTest::newRow("Shift_JIS") << std::string("\x82\xA0") << Units({0xDC82, 0xDCA0});
        QTest::newRow("encoded surrogate") << std::string("\xED\xA0\x80") << Units({0xDCED, 0xDCA0, 0xDC80});
        QTest::newRow("overlong slash") << std::string("\xC0\xAF") << Units({0xDCC0, 0xDCAF});
        // Only the two bytes of the unfinished sequence are escaped; the letter after them
        // survives. The literal is split because "a" is a hex digit and would extend the \x81
        // escape.
        QTest::newRow("truncated then ascii") << std::string("\xE3\x81"
                                                             "a")
                                              << Units({0xDCE3, 0xDC81, u'a'});
        QTest::newRow("above U+10FFFF") << std::string("\xF4\x90\x80\x80") << Units({0xDCF4, 0xDC90, 0xDC80, 0xDC80});
        QTest::newRow("NUL") << std::string(1, '\0') << Units({0});
    }

    void DecodesWellFormedTextAndEscapesTheRest()
    {
        QFETCH(std::string, bytes);
        QFETCH(QString, decoded);
        QCOMPARE(DecodeEditorBytes(bytes), decoded);
        // Encodes the expected units, not the decoder's output, so the encoder is tested by
        // itself.
        QCOMPARE(EncodeEditorText(decoded), bytes);
    }

    void EncodesParagraphBreaksAsCrLfAndForeignSurrogatesAsReplacement()
    {
        QCOMPARE(EncodeEditorText(Units({u'a', 0x2029, u'b'})), std::string("a\r\nb"));
        // Neither unit is an escape: 0xD800 is an unpaired high surrogate, and 0xDC00 would mean
        // byte 00, which decodes to plain U+0000.
        QCOMPARE(EncodeEditorText(Units({0xD800, u'x', 0xDC00})), std::string("\xEF\xBF\xBD"
                                                                              "x\xEF\xBF\xBD"));
    }

    // The widget gives back exactly the bytes it was given, once lone CR and LF
    // are made CR LF; so do its selection and its own copy and paste.
    void RandomBytesSurviveTheWidget()
    {
        MemoEdit memo;
        QtEditorText editor(memo);
        // The fixed seed repeats the same rounds on every run with one standard library. Changing
        // Awkward or the order of the draws changes the strings.
        std::mt19937 random(20261215);
        for (int round = 0; round < 3000; ++round) {
            const std::string bytes = RandomBytes(random);
            const std::string expected = NormalizeLineBreaks(bytes);
            editor.SetText(bytes);
            if (editor.GetText() != expected)
                QFAIL(
                    qPrintable(QStringLiteral("round %1: %2 came back as %3")
                                   .arg(round)
                                   .arg(QString::fromLatin1(QByteArray::fromStdString(expected).toHex(' ')))
                                   .arg(QString::fromLatin1(QByteArray::fromStdString(editor.GetText()).toHex(' ')))));
            // Selection and clipboard are tried on every tenth round. An empty text is skipped
            // because the clipboard would still hold an earlier round's text, which paste would
            // bring back.
            if (round % 10 != 0 || expected.empty())
                continue; // (an empty selection copies nothing)
            editor.SelectAll();
            QCOMPARE(editor.SelectedText(), expected);
            memo.copy();
            // Emptied first, so that what is compared can only have come from the clipboard.
            editor.Clear();
            memo.paste();
            QCOMPARE(editor.GetText(), expected);
        }
    }

    void EscapedBytesAreDeletedOneAtATime()
    {
        MemoEdit memo;
        QtEditorText editor(memo);
        editor.SetText("a\xFE\xFF"
                       "b");
        QTextCursor cursor = memo.textCursor();
        // Positions count UTF-16 units and each escaped byte is one unit: a, FE and FF end at 3.
        // Backspace removes FF and leaves the cursor at 2; Left moves it to 1, where Delete
        // removes FE.
        cursor.setPosition(3); // after the two escaped bytes
        memo.setTextCursor(cursor);
        QTest::keyClick(&memo, Qt::Key_Backspace);
        QCOMPARE(editor.GetText(), std::string("a\xFE"
                                               "b"));
        QTest::keyClick(&memo, Qt::Key_Left);
        QTest::keyClick(&memo, Qt::Key_Delete);
        QCOMPARE(editor.GetText(), std::string("ab"));
    }

    // What the user sees of a byte that is not UTF-8 is the replacement glyph.
    void EscapedBytesShowAsTheReplacementGlyph()
    {
        MemoEdit memo;
        // Lists the glyphs the memo's font gives for a text. A glyph index has meaning only within
        // its font, and Qt may fall back to another one, so the family name goes with it.
        const auto glyphs = [&memo](const QString& text) {
            QTextLayout layout(text, memo.font());
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            QStringList shown;
            for (const QGlyphRun& run : layout.glyphRuns())
                for (const quint32 glyph : run.glyphIndexes())
                    shown << run.rawFont().familyName() + "/" + QString::number(glyph);
            return shown;
        };
        const QStringList replacement = glyphs(QString(QChar(0xFFFD)));
        QCOMPARE(replacement.size(), 1);
        QCOMPARE(glyphs(DecodeEditorBytes("\xFE")), replacement);
        QCOMPARE(glyphs(DecodeEditorBytes("\x82\xA0")), replacement + replacement);
    }

    // Text from other programs comes as plain text: it is inserted as it is.
    void PlainTextFromOtherProgramsIsInsertedAsItIs()
    {
        MemoEdit memo;
        QtEditorText editor(memo);
        // The clipboard text has a bare LF and a no-break space; the first must come back as CR
        // LF, the second as C2 A0 and not as an ordinary space.
        QApplication::clipboard()->setText(QString::fromUtf8("ma\xC3\xB1"
                                                             "ana\nal\xC2\xA0"
                                                             "sol"));
        memo.paste();
        QCOMPARE(editor.GetText(), std::string("ma\xC3\xB1"
                                               "ana\r\nal\xC2\xA0"
                                               "sol"));
    }
};

// Creates the QApplication that the widgets, fonts and clipboard need.
QTEST_MAIN(EditorCodecTest)
#include "EditorCodecTest.moc"
