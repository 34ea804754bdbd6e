// The boxes as Qt shows them: Japanese standard buttons in the given order on
// every style, the first one the default, no icon, the keyboard answering
// the button the user chose, and Escape or the close button answering Cancel
// in every set.
#include "WhileModalIsUp.h"

#include "support/ProgramTexts.h"
#include "ui/JapaneseTranslations.h"
#include "ui/MessageDialog.h"
#include "ui/QtUserInteraction.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <optional>

using namespace tasquelo;

// Lets the enums be columns of test data, read back with QFETCH. The macro has to stand outside
// any namespace, hence the full names.
Q_DECLARE_METATYPE(tasquelo::QuestionButtons)
Q_DECLARE_METATYPE(tasquelo::Answer)

namespace {

// The box's buttons from left to right, as the user sees them.
QList<QPushButton*> ShownButtons(const MessageDialog& box)
{
    // findChildren gives no order on screen, so the buttons are sorted by where they were laid
    // out. This needs a box that is already shown.
    QList<QPushButton*> buttons = box.findChildren<QPushButton*>();
    std::stable_sort(buttons.begin(), buttons.end(), [&box](const QPushButton* a, const QPushButton* b) {
        // Positions are mapped to the box because x() alone is relative to the button's direct
        // parent.
        return a->mapTo(&box, QPoint()).x() < b->mapTo(&box, QPoint()).x();
    });
    return buttons;
}

// Holds copies, so that a test can compare them after the box has closed.
struct BoxSeen {
    QString caption;
    QString text;
    QStringList buttons;
    QString defaultButton;
    bool hasPixmap = false;
};

// Runs `show` (which opens a modal box); once the box is up, records what it
// shows and then lets `act` answer it.
BoxSeen WhileBoxIsUp(const std::function<void()>& show, const std::function<void(MessageDialog&)>& act)
{
    BoxSeen seen;
    // The box blocks `show` until it is answered, so `act` has to end it; only then does this call
    // return and `seen` reach the caller.
    test::WhileModalIsUp<MessageDialog>(show, [&](MessageDialog& box) {
        seen.caption = box.windowTitle();
        // The message label is found by its object name "text", which the dialog has to keep.
        seen.text = box.findChild<QLabel*>(QStringLiteral("text"))->text();
        for (QPushButton* button : ShownButtons(box)) {
            seen.buttons << button->text();
            if (button->isDefault())
                seen.defaultButton = button->text();
        }
        for (QLabel* label : box.findChildren<QLabel*>())
            seen.hasPixmap = seen.hasPixmap || !label->pixmap().isNull();
        // Comes last because answering may close the box, and everything to be recorded must have
        // been read by then.
        act(box);
    });
    return seen;
}

} // namespace

class MessageBoxTest : public QObject {
    Q_OBJECT

    QWidget owner;
    // Declared after `owner`, which it is constructed with.
    QtUserInteraction user{owner};

private slots:
    // Qt Test runs this before the first test and its data function, so the button texts collected
    // for the tables are already the translated ones.
    void initTestCase() { QVERIFY(InstallJapaneseTranslations(*QCoreApplication::instance())); }

    void QuestionsShowTheirButtonsInOrder_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QuestionButtons>("set");
        QTest::addColumn<QStringList>("buttons");
        // The expected captions come from the dialog's own function, so this table checks which
        // buttons appear and in which order; their wording is checked in
        // StandardButtonsReadInJapanese.
        const QStringList yesNoCancel = {MessageDialog::StandardButtonText(QDialogButtonBox::Yes),
                                         MessageDialog::StandardButtonText(QDialogButtonBox::No),
                                         MessageDialog::StandardButtonText(QDialogButtonBox::Cancel)};
        const QStringList okCancel = {MessageDialog::StandardButtonText(QDialogButtonBox::Ok),
                                      MessageDialog::StandardButtonText(QDialogButtonBox::Cancel)};
        // The styles are those available where the test runs, so the number of rows varies: three
        // for each style.
        for (const QString& style : QStyleFactory::keys()) {
            QTest::addRow("%s OK/Cancel", qPrintable(style)) << style << QuestionButtons::OkCancel << okCancel;
            QTest::addRow("%s Yes/No/Cancel", qPrintable(style))
                << style << QuestionButtons::YesNoCancel << yesNoCancel;
            // mid(0, 2) keeps Yes and No and drops Cancel.
            QTest::addRow("%s Yes/No", qPrintable(style)) << style << QuestionButtons::YesNo << yesNoCancel.mid(0, 2);
        }
    }

    void QuestionsShowTheirButtonsInOrder()
    {
        QFETCH(QString, style);
        QFETCH(QuestionButtons, set);
        QFETCH(QStringList, buttons);
        // Set before the box is created, because a style may bring its own button order. It
        // applies to the whole application and stays in force afterwards.
        QApplication::setStyle(style);
        Answer answer = Answer::Ok;
        // Clicking the leftmost button ends the box and gives the answer checked at the end.
        const BoxSeen seen = WhileBoxIsUp([&] { answer = user.Ask("保存しますか？", "確認", set); },
                                          [](MessageDialog& box) { ShownButtons(box).front()->click(); });
        QCOMPARE(seen.caption, QStringLiteral("確認"));
        QCOMPARE(seen.text, QStringLiteral("保存しますか？"));
        QCOMPARE(seen.buttons, buttons);
        QCOMPARE(seen.defaultButton, buttons.front());
        QVERIFY(!seen.hasPixmap);
        // The leftmost button is OK in the OK/Cancel set and Yes in the other two.
        QCOMPARE(answer, set == QuestionButtons::OkCancel ? Answer::Ok : Answer::Yes);
    }

    void StandardButtonsReadInJapanese()
    {
        // Looks for the word inside the caption, which may also carry the underlined letter.
        QVERIFY(MessageDialog::StandardButtonText(QDialogButtonBox::Yes).contains(QStringLiteral("はい")));
        QVERIFY(MessageDialog::StandardButtonText(QDialogButtonBox::No).contains(QStringLiteral("いいえ")));
        QVERIFY(MessageDialog::StandardButtonText(QDialogButtonBox::Cancel).contains(QStringLiteral("キャンセル")));
    }

    void EachButtonGivesItsAnswer_data()
    {
        QTest::addColumn<QuestionButtons>("set");
        // The index counts from the left as ShownButtons sorts them: in Yes/No/Cancel, 0 is Yes, 1
        // is No and 2 is Cancel.
        QTest::addColumn<int>("button");
        QTest::addColumn<Answer>("answer");
        QTest::newRow("OK") << QuestionButtons::OkCancel << 0 << Answer::Ok;
        QTest::newRow("Cancel") << QuestionButtons::OkCancel << 1 << Answer::Cancel;
        QTest::newRow("Yes") << QuestionButtons::YesNoCancel << 0 << Answer::Yes;
        QTest::newRow("No") << QuestionButtons::YesNoCancel << 1 << Answer::No;
        QTest::newRow("Cancel of three") << QuestionButtons::YesNoCancel << 2 << Answer::Cancel;
        QTest::newRow("No of two") << QuestionButtons::YesNo << 1 << Answer::No;
    }

    void EachButtonGivesItsAnswer()
    {
        QFETCH(QuestionButtons, set);
        QFETCH(int, button);
        QFETCH(Answer, answer);
        Answer given = Answer::Ok;
        // at() takes the button by its place on screen, so a row fails if either the order or the
        // answer tied to a button changes.
        WhileBoxIsUp([&] { given = user.Ask("?", "確認", set); },
                     [button](MessageDialog& box) { ShownButtons(box).at(button)->click(); });
        QCOMPARE(given, answer);
    }

    // The keyboard answers the button the user sees chosen: Return, Enter and
    // Space the focused one, which is also the one drawn as the default; the
    // underlined letters Y and N with or without Alt; Escape Cancel. A key
    // that names no button of the set leaves the box up.
    void KeysAnswerTheChosenButton_data()
    {
        QTest::addColumn<QuestionButtons>("set");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("answer");
        struct Set {
            const char* name;
            QuestionButtons buttons;
            QStringList byTabs; // the answer after 0, 1 and 2 Tabs
            // The answers to the letters Y and N; "none" means that the set has no such button and
            // the box has to stay up.
            QString y, n;
        };
        // With two buttons the second Tab comes round to the first again, so OK/Cancel gives Ok,
        // Cancel, Ok; with three it reaches Cancel.
        const Set sets[] = {
            {"OK/Cancel", QuestionButtons::OkCancel, {"Ok", "Cancel", "Ok"}, "none", "none"},
            {"Yes/No/Cancel", QuestionButtons::YesNoCancel, {"Yes", "No", "Cancel"}, "Yes", "No"},
            {"Yes/No", QuestionButtons::YesNo, {"Yes", "No", "Yes"}, "Yes", "No"},
        };
        for (const Set& set : sets) {
            // `keys` is a list of strokes separated by spaces. It also names the row, so a failure
            // reads like "Yes/No: Tab Return".
            const auto row = [&](const char* keys, const QString& answer) {
                QTest::addRow("%s: %s", set.name, keys) << set.buttons << QString::fromLatin1(keys) << answer;
            };
            row("Return", set.byTabs[0]);
            row("Tab Return", set.byTabs[1]);
            row("Tab Tab Return", set.byTabs[2]);
            // Enter is the keypad's key, distinct from Return in Qt, and must answer just the
            // same.
            row("Tab Enter", set.byTabs[1]);
            row("Tab Space", set.byTabs[1]);
            // Going forward and back ends on the first button again.
            row("Tab Backtab Return", set.byTabs[0]);
            row("y", set.y);
            row("Y", set.y);
            row("Alt+y", set.y);
            row("n", set.n);
            row("N", set.n);
            row("Alt+n", set.n);
            row("Escape", "Cancel");
            // Escape answers Cancel even though the Tab has moved the focus to another button.
            row("Tab Escape", "Cancel");
        }
    }

    void KeysAnswerTheChosenButton()
    {
        QFETCH(QuestionButtons, set);
        QFETCH(QString, keys);
        QFETCH(QString, answer);
        std::optional<Answer> given;
        bool stillUp = false;
        QString focused;
        QStringList drawnDefault;
        WhileBoxIsUp([&] { given = user.Ask("?", "確認", set); },
                     [&](MessageDialog& box) {
                         // Keys are sent to the window rather than to a button, so that Qt routes
                         // them to whatever has the focus, as it does for a user. That needs an
                         // active window.
                         QWindow* window = box.windowHandle();
                         QVERIFY(QTest::qWaitForWindowActive(window));
                         const QStringList strokes = keys.split(' ');
                         for (const QString& stroke : strokes) {
                             // Comparing addresses picks out the last stroke by its place in the
                             // list. The strokes before it only move the focus; the last is
                             // expected to answer, so the state is recorded just ahead of it.
                             if (&stroke == &strokes.back()) {
                                 // Just before the answering key: what the user sees.
                                 if (auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget()))
                                     focused = button->text();
                                 for (QPushButton* button : ShownButtons(box))
                                     if (button->isDefault())
                                         drawnDefault << button->text();
                             }
                             // Turns a name into a key with its modifiers: "Alt+y" becomes Key_Y
                             // with AltModifier, "Backtab" becomes Key_Backtab. Each stroke is a
                             // single combination, so element 0 is all there is.
                             const QKeySequence key = QKeySequence::fromString(stroke);
                             QTest::keyClick(window, key[0].key(), key[0].keyboardModifiers());
                         }
                         // Alt+letter answers through the button's animated click.
                         QTest::qWait(300);
                         // Compares addresses only, so it needs nothing from a box that has
                         // already been answered.
                         stillUp = QApplication::activeModalWidget() == &box;
                         // A box still up has to be ended here, or Ask would not return and the
                         // test would hang.
                         if (stillUp)
                             box.reject();
                     });
        // In these rows `given` comes from the reject above and not from the key, so only
        // `stillUp` is checked.
        if (answer == "none") {
            QVERIFY2(stillUp, "a key that names no button answered the box");
            return;
        }
        QVERIFY(!stillUp);
        const QMap<QString, Answer> answers = {
            {"Ok", Answer::Ok}, {"Cancel", Answer::Cancel}, {"Yes", Answer::Yes}, {"No", Answer::No}};
        QCOMPARE(given, std::optional<Answer>(answers.value(answer)));
        // Only these keys act on the focused button. Letters and Escape answer whatever has the
        // focus, so focus says nothing about them.
        if (keys.endsWith("Return") || keys.endsWith("Enter") || keys.endsWith("Space")) {
            // Exactly one button may be drawn as the default, and it must be the focused one:
            // after "Tab Return" on Yes/No both lists hold just the caption of No.
            QCOMPARE(drawnDefault, QStringList{focused});
            QVERIFY(focused.contains(MessageDialog::StandardButtonText(answer == "Ok"    ? QDialogButtonBox::Ok
                                                                       : answer == "Yes" ? QDialogButtonBox::Yes
                                                                       : answer == "No"  ? QDialogButtonBox::No
                                                                                         : QDialogButtonBox::Cancel)));
        }
    }

    // Qt answers No to Escape on a Yes/No box; here every set answers Cancel.
    void EscapeAndCloseAnswerCancel_data()
    {
        QTest::addColumn<QuestionButtons>("set");
        QTest::addColumn<bool>("byEscape");
        // Two ways of leaving for each of three sets make six rows.
        for (const bool escape : {true, false}) {
            const char* how = escape ? "Escape" : "close";
            QTest::addRow("%s on OK/Cancel", how) << QuestionButtons::OkCancel << escape;
            QTest::addRow("%s on Yes/No/Cancel", how) << QuestionButtons::YesNoCancel << escape;
            QTest::addRow("%s on Yes/No", how) << QuestionButtons::YesNo << escape;
        }
    }

    void EscapeAndCloseAnswerCancel()
    {
        QFETCH(QuestionButtons, set);
        QFETCH(bool, byEscape);
        // Starts from an answer that is not expected, so Cancel can only have come from the box.
        Answer given = Answer::Yes;
        WhileBoxIsUp([&] { given = user.Ask("?", "確認", set); },
                     [byEscape](MessageDialog& box) {
                         if (byEscape)
                             QTest::keyClick(&box, Qt::Key_Escape);
                         else
                             box.close();
                     });
        QCOMPARE(given, Answer::Cancel);
    }

    void InformationBoxHasTheApplicationTitleAndOneOkButton()
    {
        // Inform gives no answer, so the test looks only at what the box showed; its single button
        // ends it.
        const BoxSeen seen = WhileBoxIsUp([&] { user.Inform(test::TableAccessError); },
                                          [](MessageDialog& box) { ShownButtons(box).front()->click(); });
        QCOMPARE(seen.caption, QStringLiteral("Tasquelo"));
        QCOMPARE(seen.text, QString::fromStdString(test::TableAccessError));
        QCOMPARE(seen.buttons, QStringList{MessageDialog::StandardButtonText(QDialogButtonBox::Ok)});
        QVERIFY(!seen.hasPixmap);
    }

    void TextIsShownAsItIs()
    {
        // The string has both tags and an ampersand, which a label could take as markup or as a
        // shortcut mark. The label must hold it unchanged, neither escaped nor stripped.
        const BoxSeen seen = WhileBoxIsUp([&] { user.Inform("<b>a & b</b>"); },
                                          [](MessageDialog& box) { box.accept(); });
        QCOMPARE(seen.text, QStringLiteral("<b>a & b</b>"));
    }
};

QTEST_MAIN(MessageBoxTest)
#include "MessageBoxTest.moc"
