/*
 * Reads Spanish text aloud from the editor and tints the passage while it is spoken. Keys caught
 * by the event filter and items in the context menu both end in SpeakOrStop, which finds the
 * passage at the caret, hands it to the speaker and marks it. A speech ends either through Stop or
 * through the speaker's finished callback, and both clear speaking_ and take the mark away. That
 * flag ties the parts together: it makes the same key start or stop, and decides whether Escape is
 * taken from the editor. The speaker is created at the first request unless UseSpeaker has already
 * supplied one.
 */
#include "ui/ReadAloud.h"

#include "commands/UserInteraction.h"
#include "reading/Transcriber.h"
#include "ui/QtSpeaker.h"

#include <QAction>
#include <QActionGroup>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

namespace tasquelo {

namespace {

// Tells this add-on's extra selections from any other's.
constexpr int SpokenMarkProperty = QTextFormat::UserProperty + 23;

// A light tint of the selection colour over the background: visible in light
// and dark palettes, and still unlike a real selection.
QColor SpokenMarkColour(const QPalette& palette)
{
    const QColor base = palette.color(QPalette::Active, QPalette::Base);
    const QColor accent = palette.color(QPalette::Active, QPalette::Highlight);
    // Goes three tenths of the way from background to highlight: a channel at 1.0 in the base and
    // 0.0 in the highlight becomes 0.7.
    const auto mix = [](double from, double to) { return from + (to - from) * 0.3; };
    return QColor::fromRgbF(static_cast<float>(mix(base.redF(), accent.redF())),
                            static_cast<float>(mix(base.greenF(), accent.greenF())),
                            static_cast<float>(mix(base.blueF(), accent.blueF())));
}

} // namespace

const QString ReadAloud::ReadItemCaption = QStringLiteral("読み上げ (F3)");
const QString ReadAloud::SlowItemCaption = QStringLiteral("ゆっくり読み上げ (Shift+F3)");
const QString ReadAloud::SpainCaption = QStringLiteral("スペインの発音");
const QString ReadAloud::LatinAmericaCaption = QStringLiteral("中南米の発音");
const QString ReadAloud::NoVoiceMessage = QStringLiteral(
    "スペイン語を読み上げられません。音声合成サービスかスペイン語の音声が見つかりません。\n"
    "speech-dispatcher-espeak-ng パッケージをインストールしてください。");

struct ReadAloud::Passage {
    QString text;
    QTextCursor range; // what is marked while it is spoken
};

ReadAloud::ReadAloud(QPlainTextEdit& editor, const std::optional<Transcriber>& readings, UserInteraction& interaction,
                     MenuSections& contextMenu)
    : QObject(&editor)
    , editor_(editor)
    , readings_(readings)
    , interaction_(interaction)
{
    setObjectName(QStringLiteral("ReadAloud"));
    // The menu's items are made once and put into every menu, so that the
    // accent chosen stays checked from one menu to the next.
    readItem_ = new QAction(ReadItemCaption, this);
    readItem_->setObjectName(QStringLiteral("ReadAloudItem"));
    connect(readItem_, &QAction::triggered, this, [this] { SpeakOrStop(Pace::Normal); });
    slowItem_ = new QAction(SlowItemCaption, this);
    slowItem_->setObjectName(QStringLiteral("ReadSlowlyItem"));
    connect(slowItem_, &QAction::triggered, this, [this] { SpeakOrStop(Pace::Slow); });
    // An action group is exclusive by default, so checking one accent unchecks the other.
    accents_ = new QActionGroup(this);
    spainItem_ = accents_->addAction(SpainCaption);
    spainItem_->setObjectName(QStringLiteral("SpainAccentItem"));
    latinAmericaItem_ = accents_->addAction(LatinAmericaCaption);
    latinAmericaItem_->setObjectName(QStringLiteral("LatinAmericaAccentItem"));
    for (QAction* item : accents_->actions())
        item->setCheckable(true);
    spainItem_->setChecked(true);
    connect(spainItem_, &QAction::triggered, this, [this] { SetAccent(Accent::Spain); });
    connect(latinAmericaItem_, &QAction::triggered, this, [this] { SetAccent(Accent::LatinAmerica); });

    contextMenu.Add([this](QMenu& menu) { AddItemsTo(menu); });
    editor.installEventFilter(this);
}

ReadAloud::~ReadAloud()
{
    // The editor is being torn down: the end of the speech must not reach it.
    if (speaker_) {
        // Cleared before Stop, so that a speaker reporting its end from within Stop finds no
        // callback to run.
        speaker_->finished = nullptr;
        speaker_->Stop();
    }
}

void ReadAloud::UseSpeaker(std::unique_ptr<Speaker> speaker)
{
    // Silences the old speaker while it still exists; the new one must not be null, as its
    // callback is set right away.
    Stop();
    speaker_ = std::move(speaker);
    speaker_->finished = [this] { OnFinished(); };
}

void ReadAloud::SpeakOrStop(Pace pace)
{
    // Either pace stops a running speech: Shift+F3 during a normal reading ends it and does not
    // restart it slowly.
    if (speaking_) {
        Stop();
        return;
    }
    const std::optional<Passage> passage = PassageAtCaret();
    if (!passage)
        return;
    if (!speaker_)
        UseSpeaker(std::make_unique<QtSpeaker>());
    if (!speaker_->Say(passage->text, accent_, pace)) {
        interaction_.Inform(NoVoiceMessage.toStdString());
        return;
    }
    // Set only once the speaker has accepted the text, so a refusal leaves neither a mark nor a
    // speech to stop.
    speaking_ = true;
    Mark(*passage);
}

// Speaks a text that need not stand in the editor, so nothing is marked. Unlike SpeakOrStop, it
// replaces a running speech.
void ReadAloud::Say(const QString& text, Pace pace)
{
    Stop();
    if (!speaker_)
        UseSpeaker(std::make_unique<QtSpeaker>());
    if (!speaker_->Say(text, accent_, pace)) {
        interaction_.Inform(NoVoiceMessage.toStdString());
        return;
    }
    speaking_ = true;
}

void ReadAloud::Stop()
{
    if (!speaking_)
        return;
    // Cleared before the speaker is told, so that an end it reports meanwhile is ignored by
    // OnFinished.
    speaking_ = false;
    speaker_->Stop();
    Unmark();
}

void ReadAloud::SetAccent(Accent accent)
{
    // Read at the next request; a speech under way keeps its accent.
    accent_ = accent;
    (accent == Accent::Spain ? spainItem_ : latinAmericaItem_)->setChecked(true);
}

// The selection if there is one, else the caret's line. Nothing when that holds only white space.
std::optional<ReadAloud::Passage> ReadAloud::PassageAtCaret()
{
    QTextCursor caret = editor_.textCursor();
    if (caret.hasSelection()) {
        // Qt hands a selection over several lines with U+2029 between them.
        QString text = caret.selectedText().replace(QChar::ParagraphSeparator, u'\n');
        if (text.trimmed().isEmpty())
            return std::nullopt;
        return Passage{std::move(text), caret};
    }
    QTextBlock line = caret.block();
    if (readings_) {
        if (!readingLines_)
            readingLines_.emplace(*readings_);
        // On a reading line, the line above is spoken and marked instead. Were there none above,
        // the invalid block would have an empty text and end in the check below.
        if (readingLines_->IsReadingLine(line))
            line = line.previous();
    }
    if (line.text().trimmed().isEmpty())
        return std::nullopt;
    QTextCursor range(line);
    range.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    return Passage{line.text(), range};
}

void ReadAloud::Mark(const Passage& passage)
{
    // Setting extra selections replaces the whole list, so the mark is added to those already
    // there; Unmark likewise removes only its own.
    QList<QTextEdit::ExtraSelection> marks = editor_.extraSelections();
    QTextEdit::ExtraSelection mark;
    mark.cursor = passage.range;
    mark.format.setBackground(SpokenMarkColour(editor_.palette()));
    mark.format.setProperty(SpokenMarkProperty, true);
    marks.append(mark);
    editor_.setExtraSelections(marks);
}

void ReadAloud::Unmark()
{
    QList<QTextEdit::ExtraSelection> marks = editor_.extraSelections();
    marks.removeIf([](const QTextEdit::ExtraSelection& mark) { return mark.format.hasProperty(SpokenMarkProperty); });
    editor_.setExtraSelections(marks);
}

void ReadAloud::OnFinished()
{
    if (!speaking_)
        return;
    speaking_ = false;
    Unmark();
}

void ReadAloud::AddItemsTo(QMenu& menu)
{
    // The menu does not take ownership of these actions, so they outlive it and can go into the
    // next one.
    menu.addAction(readItem_);
    menu.addAction(slowItem_);
    menu.addSeparator();
    menu.addAction(spainItem_);
    menu.addAction(latinAmericaItem_);
}

ReadAloud::KeyCommand ReadAloud::CommandOf(const QKeyEvent& key) const
{
    // The keypad flag is dropped, as it would make the exact comparisons below fail.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (key.key() == Qt::Key_F3 && modifiers == Qt::NoModifier)
        return KeyCommand::Speak;
    if (key.key() == Qt::Key_F3 && modifiers == Qt::ShiftModifier)
        return KeyCommand::SpeakSlowly;
    // Escape is the editor's own key whenever nothing is being spoken.
    if (key.key() == Qt::Key_Escape && modifiers == Qt::NoModifier && speaking_)
        return KeyCommand::Stop;
    return KeyCommand::None;
}

bool ReadAloud::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &editor_ || (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride))
        return false;
    // Both event types let through above are delivered as QKeyEvent, which makes the cast valid.
    // The command is worked out afresh for each, so an Escape pressed just as the speech ends goes
    // to the editor.
    const KeyCommand command = CommandOf(static_cast<const QKeyEvent&>(*event));
    if (command == KeyCommand::None)
        return false;
    // Accepting the shortcut override keeps the key from the window's
    // shortcuts; the key press that follows is the command.
    event->accept();
    if (event->type() == QEvent::KeyPress) {
        switch (command) {
        case KeyCommand::Speak: SpeakOrStop(Pace::Normal); break;
        case KeyCommand::SpeakSlowly: SpeakOrStop(Pace::Slow); break;
        case KeyCommand::Stop: Stop(); break;
        case KeyCommand::None: break;
        }
    }
    return true;
}

} // namespace tasquelo
