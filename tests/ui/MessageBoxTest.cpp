// The boxes as Qt shows them: Japanese standard buttons in the given order on
// every style, the first one the default, no icon, and Escape or the close
// button answering Cancel in every set.
#include "ui/JapaneseTranslations.h"
#include "ui/MessageDialog.h"
#include "ui/QtUserInteraction.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace tasquelo;

Q_DECLARE_METATYPE(tasquelo::QuestionButtons)
Q_DECLARE_METATYPE(tasquelo::Answer)

namespace {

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
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<MessageDialog*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            qWarning("no box is up");
            if (QWidget* other = QApplication::activeModalWidget())
                other->close(); // not ours: close it rather than wait forever
            return;
        }
        seen.caption = box->windowTitle();
        seen.text = box->findChild<QLabel*>(QStringLiteral("text"))->text();
        for (QPushButton* button : box->Buttons()) {
            seen.buttons << button->text();
            if (button->isDefault())
                seen.defaultButton = button->text();
        }
        for (QLabel* label : box->findChildren<QLabel*>())
            seen.hasPixmap = seen.hasPixmap || !label->pixmap().isNull();
        act(*box);
    });
    show();
    return seen;
}

} // namespace

class MessageBoxTest : public QObject {
    Q_OBJECT

    QWidget owner;
    QtUserInteraction user{owner};

private slots:
    void initTestCase() { QVERIFY(InstallJapaneseTranslations(*QCoreApplication::instance())); }

    void QuestionsShowTheirButtonsInOrder_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QuestionButtons>("set");
        QTest::addColumn<QStringList>("buttons");
        const QStringList yesNoCancel = {MessageDialog::StandardButtonText(QDialogButtonBox::Yes),
                                         MessageDialog::StandardButtonText(QDialogButtonBox::No),
                                         MessageDialog::StandardButtonText(QDialogButtonBox::Cancel)};
        const QStringList okCancel = {MessageDialog::StandardButtonText(QDialogButtonBox::Ok),
                                      MessageDialog::StandardButtonText(QDialogButtonBox::Cancel)};
        for (const QString& style : QStyleFactory::keys()) {
            QTest::addRow("%s OK/Cancel", qPrintable(style)) << style << QuestionButtons::OkCancel << okCancel;
            QTest::addRow("%s Yes/No/Cancel", qPrintable(style)) << style << QuestionButtons::YesNoCancel << yesNoCancel;
            QTest::addRow("%s Yes/No", qPrintable(style)) << style << QuestionButtons::YesNo << yesNoCancel.mid(0, 2);
        }
    }

    void QuestionsShowTheirButtonsInOrder()
    {
        QFETCH(QString, style);
        QFETCH(QuestionButtons, set);
        QFETCH(QStringList, buttons);
        QApplication::setStyle(style);
        Answer answer = Answer::Ok;
        const BoxSeen seen = WhileBoxIsUp([&] { answer = user.Ask("保存しますか？", "確認", set); },
                                          [](MessageDialog& box) { box.Buttons().front()->click(); });
        QCOMPARE(seen.caption, QStringLiteral("確認"));
        QCOMPARE(seen.text, QStringLiteral("保存しますか？"));
        QCOMPARE(seen.buttons, buttons);
        QCOMPARE(seen.defaultButton, buttons.front());
        QVERIFY(!seen.hasPixmap);
        QCOMPARE(answer, set == QuestionButtons::OkCancel ? Answer::Ok : Answer::Yes);
    }

    void StandardButtonsReadInJapanese()
    {
        QVERIFY(MessageDialog::StandardButtonText(QDialogButtonBox::Yes).contains(QStringLiteral("はい")));
        QVERIFY(MessageDialog::StandardButtonText(QDialogButtonBox::No).contains(QStringLiteral("いいえ")));
        QVERIFY(MessageDialog::StandardButtonText(QDialogButtonBox::Cancel).contains(QStringLiteral("キャンセル")));
    }

    void EachButtonGivesItsAnswer_data()
    {
        QTest::addColumn<QuestionButtons>("set");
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
        WhileBoxIsUp([&] { given = user.Ask("?", "確認", set); },
                     [button](MessageDialog& box) { box.Buttons().at(button)->click(); });
        QCOMPARE(given, answer);
    }

    void EnterChoosesTheFirstButton()
    {
        Answer given = Answer::Cancel;
        WhileBoxIsUp([&] { given = user.Ask("?", "確認", QuestionButtons::YesNo); },
                     [](MessageDialog& box) { QTest::keyClick(&box, Qt::Key_Return); });
        QCOMPARE(given, Answer::Yes);
    }

    // Qt answers No to Escape on a Yes/No box; here every set answers Cancel.
    void EscapeAndCloseAnswerCancel_data()
    {
        QTest::addColumn<QuestionButtons>("set");
        QTest::addColumn<bool>("byEscape");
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
        const BoxSeen seen = WhileBoxIsUp([&] { user.Inform("Table file access error"); },
                                          [](MessageDialog& box) { box.Buttons().front()->click(); });
        QCOMPARE(seen.caption, QStringLiteral("Tasquelo"));
        QCOMPARE(seen.text, QStringLiteral("Table file access error"));
        QCOMPARE(seen.buttons, QStringList{MessageDialog::StandardButtonText(QDialogButtonBox::Ok)});
        QVERIFY(!seen.hasPixmap);
    }

    void TextIsShownAsItIs()
    {
        const BoxSeen seen = WhileBoxIsUp([&] { user.Inform("<b>a & b</b>"); },
                                          [](MessageDialog& box) { box.accept(); });
        QCOMPARE(seen.text, QStringLiteral("<b>a & b</b>"));
    }
};

QTEST_MAIN(MessageBoxTest)
#include "MessageBoxTest.moc"
