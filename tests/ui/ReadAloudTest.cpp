// Reading aloud in the real window, with a fake speaker in place of the
// speech service: what F3 and Shift+F3 speak, how speech stops, the mark on
// what is spoken, the accent, and the message when there is no voice.
#include "CreatedWindow.h"

#include "support/ScriptedInteraction.h"
#include "ui/EditorContextMenu.h"
#include "ui/MemoEdit.h"
#include "ui/QtSpeaker.h"
#include "ui/ReadAloud.h"
#include "ui/TForm1.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QTest>
#include <QTextBlock>

#include <memory>
#include <string>
#include <vector>

using namespace tasquelo;

Q_DECLARE_METATYPE(tasquelo::Pace)

namespace {

// What the fake speaker was asked, one line per call: "say <pace> <accent>:
// <text>" or "stop".
struct SpeakerLog {
    std::vector<QString> calls;
    bool hasVoice = true;
};

class FakeSpeaker : public Speaker {
public:
    // Shares the log: the window, which owns the speaker, goes after the
    // test's members.
    explicit FakeSpeaker(std::shared_ptr<SpeakerLog> log) : log_(*log), keep_(std::move(log)) {}

    bool Say(const QString& text, Accent accent, Pace pace) override
    {
        if (!log_.hasVoice)
            return false;
        log_.calls.push_back(
            QStringLiteral("say %1 %2: %3")
                .arg(pace == Pace::Slow ? "slow" : "normal", accent == Accent::Spain ? "es_ES" : "es_419", text));
        return true;
    }
    void Stop() override { log_.calls.push_back(QStringLiteral("stop")); }

private:
    SpeakerLog& log_;
    std::shared_ptr<SpeakerLog> keep_;
};

// Spanish lines, each followed by its reading with the test rules (o → オ,
// la → ラ), and lines that only look like readings.
const std::string Lines = "Hola, la ola.\r\n"   // 0
                          "hオラ, ラ オラ.\r\n" // 1: the reading of line 0
                          "\r\n"                // 2
                          "オラ\r\n"            // 3: under an empty line, no reading
                          "la ola\r\n"          // 4
                          "ラ オ\r\n";          // 5: not the reading of line 4

struct Window : test::CreatedWindow {
    std::shared_ptr<SpeakerLog> log = std::make_shared<SpeakerLog>();
    SpeakerLog& speaker = *log;
    ReadAloud* read = form.AddOns().readAloud;
    MemoEdit& editor = *form.Memo1;
    FakeSpeaker* fake = nullptr; // the read aloud's

    Window()
    {
        if (read == nullptr)
            qFatal("no read aloud in the window");
        auto owned = std::make_unique<FakeSpeaker>(log);
        fake = owned.get();
        read->UseSpeaker(std::move(owned));
        speaker.calls.clear(); // UseSpeaker stops whatever was being said
        form.Editor().SetText(Lines);
        editor.document()->clearUndoRedoStacks();
        form.State().DocModified = false;
    }

    void CaretOn(int line, int column = 0)
    {
        QTextCursor caret(editor.document()->findBlockByNumber(line));
        caret.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, column);
        editor.setTextCursor(caret);
    }
    void Select(int from, int to)
    {
        QTextCursor cursor = editor.textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        editor.setTextCursor(cursor);
    }
    // The text marked as spoken, each mark's text as Qt gives it.
    QStringList Marked() const
    {
        QStringList marked;
        for (const QTextEdit::ExtraSelection& mark : editor.extraSelections())
            marked << mark.cursor.selectedText();
        return marked;
    }
    QMenu* ContextMenu() { return form.AddOns().contextMenu->Create(QPoint(1, 1)); }
    // The speech service reports the end of what it was saying.
    void SpeechEnds() { fake->finished(); }
};

} // namespace

class ReadAloudTest : public QObject {
    Q_OBJECT

private slots:
    // Where the caret is, or what is selected, decides what F3 speaks and
    // what is marked meanwhile; nothing to speak, nothing happens.
    void speaksTheSelectionOrTheSpanishLine_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("selectFrom"); // -1: no selection
        QTest::addColumn<int>("selectTo");
        QTest::addColumn<QString>("spoken"); // empty: nothing
        QTest::addColumn<QString>("marked");
        // clang-format off
        QTest::newRow("caret on a Spanish line")
            << 0 << -1 << -1 << "Hola, la ola." << "Hola, la ola.";
        QTest::newRow("caret on its reading line: the Spanish above")
            << 1 << -1 << -1 << "Hola, la ola." << "Hola, la ola.";
        QTest::newRow("caret on an empty line")
            << 2 << -1 << -1 << "" << "";
        QTest::newRow("kana under an empty line is no reading")
            << 3 << -1 << -1 << "オラ" << "オラ";
        QTest::newRow("kana that is not the reading above")
            << 5 << -1 << -1 << "ラ オ" << "ラ オ";
        QTest::newRow("selection within a line")
            << 0 << 6 << 12 << "la ola" << "la ola";
        QTest::newRow("selection over lines, read as lines")
            << 0 << 9 << 20 << "ola.\nhオラ, ラ" << QString("ola.") + QChar::ParagraphSeparator + "hオラ, ラ";
        QTest::newRow("selection of a line break only")
            << 2 << 24 << 25 << "" << "";
        // clang-format on
    }

    void speaksTheSelectionOrTheSpanishLine()
    {
        QFETCH(int, line);
        QFETCH(int, selectFrom);
        QFETCH(int, selectTo);
        QFETCH(QString, spoken);
        QFETCH(QString, marked);
        Window window;
        window.CaretOn(line);
        if (selectFrom >= 0)
            window.Select(selectFrom, selectTo);

        QTest::keyClick(&window.editor, Qt::Key_F3);

        if (spoken.isEmpty()) {
            QVERIFY(window.speaker.calls.empty());
            QVERIFY(!window.read->Speaking());
            QVERIFY(window.Marked().isEmpty());
        } else {
            QCOMPARE(window.speaker.calls, std::vector<QString>{"say normal es_ES: " + spoken});
            QVERIFY(window.read->Speaking());
            QCOMPARE(window.Marked(), QStringList{marked});
        }
        QVERIFY(window.user.shown.empty());
    }

    // While speaking, F3, Shift+F3 and Escape stop it, and the mark goes;
    // none of them starts anything new.
    void keyWhileSpeakingStops_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("F3") << int(Qt::Key_F3) << int(Qt::NoModifier);
        QTest::newRow("Shift+F3") << int(Qt::Key_F3) << int(Qt::ShiftModifier);
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
    }

    void keyWhileSpeakingStops()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        Window window;
        window.CaretOn(0);
        QTest::keyClick(&window.editor, Qt::Key_F3);
        QVERIFY(window.read->Speaking());

        QTest::keyClick(&window.editor, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

        QCOMPARE(window.speaker.calls, (std::vector<QString>{"say normal es_ES: Hola, la ola.", "stop"}));
        QVERIFY(!window.read->Speaking());
        QVERIFY(window.Marked().isEmpty());
        QCOMPARE(window.form.Editor().GetText(), Lines);
    }

    // The end of the speech takes the mark away, and the next F3 speaks
    // again rather than stopping; Escape with nothing spoken is left alone.
    void endOfSpeechRemovesTheMark()
    {
        Window window;
        window.CaretOn(4);
        QTest::keyClick(&window.editor, Qt::Key_Escape);
        QTest::keyClick(&window.editor, Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(window.Marked(), QStringList{"la ola"});

        window.speaker.calls.push_back("end");
        window.SpeechEnds();
        QVERIFY(!window.read->Speaking());
        QVERIFY(window.Marked().isEmpty());

        QTest::keyClick(&window.editor, Qt::Key_F3);
        QCOMPARE(window.speaker.calls,
                 (std::vector<QString>{"say slow es_ES: la ola", "end", "say normal es_ES: la ola"}));
        QVERIFY(window.read->Speaking());
    }

    // Speaking changes only the look: the text, the undo history and the
    // modified state stay; typing goes on meanwhile, and the mark follows
    // the text it was on.
    void speakingLeavesTheDocumentAlone()
    {
        Window window;
        window.CaretOn(0, 5);
        QTest::keyClick(&window.editor, Qt::Key_F3);
        QCOMPARE(window.form.Editor().GetText(), Lines);
        QVERIFY(!window.form.State().DocModified);
        QVERIFY(!window.editor.document()->isUndoAvailable());

        QTest::keyClicks(&window.editor, " y");
        QVERIFY(window.read->Speaking());
        QCOMPARE(window.form.Editor().GetText(), "Hola, y" + Lines.substr(5));
        QVERIFY(window.form.State().DocModified);
        QCOMPARE(window.Marked(), QStringList{"Hola, y la ola."});
    }

    // The context menu: both commands, then the accent, one of two, Spain's
    // at first; the study sheet stays last. The accent chosen holds for the
    // following readings and menus.
    void contextMenuSpeaksAndChoosesTheAccent()
    {
        Window window;
        std::unique_ptr<QMenu> menu(window.ContextMenu());
        QStringList captions;
        for (QAction* action : menu->actions())
            captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
        const QStringList ours = {"-",
                                  "読み上げ (F3)",
                                  "ゆっくり読み上げ (Shift+F3)",
                                  "-",
                                  "スペインの発音",
                                  "中南米の発音",
                                  "-",
                                  "学習シートとして書き出し..."};
        QCOMPARE(captions.mid(captions.size() - ours.size()), ours);
        const auto item = [&menu](const QString& caption) {
            for (QAction* action : menu->actions())
                if (action->text() == caption)
                    return action;
            qFatal("no item");
        };
        QVERIFY(item("スペインの発音")->isChecked());
        QVERIFY(!item("中南米の発音")->isChecked());
        QVERIFY(item("中南米の発音")->actionGroup()->isExclusive());

        window.CaretOn(0);
        item("中南米の発音")->trigger();
        item("ゆっくり読み上げ (Shift+F3)")->trigger();
        item("読み上げ (F3)")->trigger(); // stops
        menu.reset(window.ContextMenu());
        QVERIFY(item("中南米の発音")->isChecked());
        QVERIFY(!item("スペインの発音")->isChecked());
        item("読み上げ (F3)")->trigger();
        item("スペインの発音")->trigger();
        QTest::keyClick(&window.editor, Qt::Key_F3);
        QTest::keyClick(&window.editor, Qt::Key_F3);

        QCOMPARE(window.speaker.calls,
                 (std::vector<QString>{"say slow es_419: Hola, la ola.", "stop", "say normal es_419: Hola, la ola.",
                                       "stop", "say normal es_ES: Hola, la ola."}));
    }

    // Closing the window stops the voice; a close the user calls off does
    // not.
    void closingStopsSpeech()
    {
        Window window;
        window.CaretOn(0);
        window.form.State().DocModified = true;
        window.user.answers = {Answer::Cancel};
        QTest::keyClick(&window.editor, Qt::Key_F3);
        QVERIFY(!window.form.close());
        QVERIFY(window.read->Speaking());

        window.form.State().DocModified = false;
        QVERIFY(window.form.close());
        QCOMPARE(window.speaker.calls, (std::vector<QString>{"say normal es_ES: Hola, la ola.", "stop"}));
        QVERIFY(!window.read->Speaking());
    }

    // Without a Spanish voice the user is told once what to install, and
    // nothing else changes; the next F3 tries again.
    void noVoiceSaysWhatToInstall()
    {
        Window window;
        window.speaker.hasVoice = false;
        window.CaretOn(0);
        QTest::keyClick(&window.editor, Qt::Key_F3);

        QCOMPARE(window.user.Transcript(),
                 std::vector<std::string>{"! スペイン語を読み上げられません。音声合成サービスかスペイン語の音声が見"
                                          "つかりません。\nspeech-dispatcher-espeak-ng "
                                          "パッケージをインストールしてください。"});
        QVERIFY(!window.read->Speaking());
        QVERIFY(window.Marked().isEmpty());
        QCOMPARE(window.form.Editor().GetText(), Lines);
        QVERIFY(!window.form.State().DocModified);

        window.speaker.hasVoice = true;
        QTest::keyClick(&window.editor, Qt::Key_F3);
        QVERIFY(window.read->Speaking());
        QCOMPARE(window.user.shown.size(), std::size_t{1});
    }

    // Qt's speaker without an engine to speak through says so instead of
    // speaking, which brings up the same message.
    void qtSpeakerWithoutEngineCannotSay()
    {
        QtSpeaker speaker(QStringLiteral("no-such-engine"));
        QTest::ignoreMessage(QtCriticalMsg, "Text-to-speech plug-in \"no-such-engine\" is not supported.");
        QVERIFY(!speaker.Say(QStringLiteral("Hola"), Accent::Spain, Pace::Normal));
    }
};

QTEST_MAIN(ReadAloudTest)
#include "ReadAloudTest.moc"
