// Zoom in the main window's editor: the keys and Ctrl+wheel change the size of
// the font and nothing else; Ctrl+0 gives the original size back.
#include "CreatedWindow.h"

#include "support/ScriptedInteraction.h"
#include "ui/MemoEdit.h"
#include "ui/TForm1.h"

#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <string>

using namespace tasquelo;

namespace {

struct Window : test::CreatedWindow {
    Window()
    {
        form.Editor().SetText("Hola\r\nhオラ\r\n");
        form.Memo1->document()->clearUndoRedoStacks();
        form.State().DocModified = false;
        form.show();
        form.Memo1->setFocus();
        QCoreApplication::processEvents();
    }
    qreal Size() const { return form.Memo1->font().pointSizeF(); }
    void Wheel(int delta, Qt::KeyboardModifiers modifiers)
    {
        QWidget* area = form.Memo1->viewport();
        const QPointF at(area->width() / 2.0, area->height() / 2.0);
        QWheelEvent wheel(at, area->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(area, &wheel);
    }
};

} // namespace

class EditorZoomTest : public QObject {
    Q_OBJECT

private slots:
    // Every zoom key, with and without Shift and from the keypad, changes the
    // size the right way; none of them reaches the text or the undo history.
    void ZoomKeysChangeTheSizeAndNothingElse_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("direction"); // +1 larger, -1 smaller
        const int ctrl = Qt::ControlModifier;
        QTest::newRow("Ctrl++") << int(Qt::Key_Plus) << int(ctrl | Qt::ShiftModifier) << 1;
        QTest::newRow("Ctrl+=") << int(Qt::Key_Equal) << ctrl << 1;
        QTest::newRow("Ctrl++ on the keypad") << int(Qt::Key_Plus) << int(ctrl | Qt::KeypadModifier) << 1;
        QTest::newRow("Ctrl+-") << int(Qt::Key_Minus) << ctrl << -1;
        QTest::newRow("Ctrl+- on the keypad") << int(Qt::Key_Minus) << int(ctrl | Qt::KeypadModifier) << -1;
    }

    void ZoomKeysChangeTheSizeAndNothingElse()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, direction);
        Window window;
        const qreal original = window.Size();
        QTest::keyClick(window.form.Memo1, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY2((window.Size() - original) * direction > 0, qPrintable(QString::number(window.Size())));
        QTest::keyClick(window.form.Memo1, Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(window.Size(), original);

        QCOMPARE(window.form.Editor().GetText(), std::string("Hola\r\nhオラ\r\n"));
        QVERIFY(!window.form.State().DocModified);
        QVERIFY(!window.form.Memo1->document()->isUndoAvailable());
    }

    // Steps in and out come back to the same size; Ctrl+0 after many steps
    // gives back exactly the original font; the size stops at both ends.
    void StepsAreReversibleAndBounded()
    {
        Window window;
        const QFont original = window.form.Memo1->font();
        QTest::keyClick(window.form.Memo1, Qt::Key_Equal, Qt::ControlModifier);
        const qreal oneUp = window.Size();
        QTest::keyClick(window.form.Memo1, Qt::Key_Equal, Qt::ControlModifier);
        QTest::keyClick(window.form.Memo1, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(window.Size(), oneUp);

        for (int i = 0; i < 100; ++i)
            QTest::keyClick(window.form.Memo1, Qt::Key_Minus, Qt::ControlModifier);
        const qreal smallest = window.Size();
        QVERIFY(smallest >= 1);
        QVERIFY(smallest < original.pointSizeF() / 2);
        for (int i = 0; i < 100; ++i)
            QTest::keyClick(window.form.Memo1, Qt::Key_Equal, Qt::ControlModifier);
        QVERIFY(window.Size() > original.pointSizeF() * 3);
        QVERIFY(window.Size() < original.pointSizeF() * 5);
        QTest::keyClick(window.form.Memo1, Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(window.form.Memo1->font(), original);
    }

    // Ctrl+wheel zooms one step a notch, small turns adding up; the plain
    // wheel still scrolls and does not zoom.
    void CtrlWheelZooms()
    {
        Window window;
        const qreal original = window.Size();
        window.Wheel(120, Qt::ControlModifier);
        const qreal oneUp = window.Size();
        QVERIFY(oneUp > original);
        window.Wheel(60, Qt::ControlModifier);
        QCOMPARE(window.Size(), oneUp);
        window.Wheel(60, Qt::ControlModifier);
        QVERIFY(window.Size() > oneUp);
        window.Wheel(-240, Qt::ControlModifier);
        QCOMPARE(window.Size(), original);

        window.form.Editor().SetText(std::string(2000, 'a') + "\r\n" + std::string(2000, 'b'));
        window.Wheel(-120, Qt::NoModifier);
        QCOMPARE(window.Size(), original);
        QVERIFY(window.form.Memo1->verticalScrollBar()->value() > 0);
    }

    // Keys that only look like zoom keys are typed as usual.
    void OtherKeysStillType()
    {
        Window window;
        window.form.Memo1->moveCursor(QTextCursor::End);
        const qreal original = window.Size();
        QTest::keyClicks(window.form.Memo1, QStringLiteral("+-=0"));
        QCOMPARE(window.form.Editor().GetText(), std::string("Hola\r\nhオラ\r\n+-=0"));
        // Ctrl+Alt is AltGr on some keyboards, which types characters.
        QTest::keyClick(window.form.Memo1, Qt::Key_Minus, Qt::AltModifier | Qt::ControlModifier);
        QCOMPARE(window.Size(), original);
    }
};

QTEST_MAIN(EditorZoomTest)
#include "EditorZoomTest.moc"
