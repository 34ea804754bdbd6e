#pragma once

#include "ui/MenuSections.h"
#include "ui/ReadingLine.h"
#include "ui/Speaker.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QAction;
class QActionGroup;
class QKeyEvent;
class QMenu;
class QPlainTextEdit;

namespace tasquelo {

class Transcriber;
class UserInteraction;

// Reads the Spanish aloud: F3 (or the context menu's "読み上げ (F3)") speaks
// the selection, else the line at the caret, and for a reading line the
// Spanish line above it; Shift+F3 ("ゆっくり読み上げ (Shift+F3)") the same,
// slower. While it speaks, F3, Shift+F3 or Escape stops it. The context menu
// also chooses the accent, Spain's or Latin America's, for as long as the
// program runs.
//
// Speaking never holds up the window. What is being spoken is marked in the
// editor with an extra selection, which goes when the speech ends: only the
// look, never the text, its undo history or its modified state.
class ReadAloud : public QObject {
    Q_OBJECT
public:
    static const QString ReadItemCaption;
    static const QString SlowItemCaption;
    static const QString SpainCaption;
    static const QString LatinAmericaCaption;
    static const QString NoVoiceMessage;

    // Reads from `editor`, to which it then belongs; tells reading lines with
    // `readings` once it holds a table; shows the missing-voice message
    // through `interaction`; adds its items to `contextMenu`, the editor's.
    // All must outlive it. The speaker is Qt's, started at the first use.
    ReadAloud(QPlainTextEdit& editor, const std::optional<Transcriber>& readings, UserInteraction& interaction,
              MenuSections& contextMenu);
    ~ReadAloud() override;

    // Speaks through `speaker` instead (tests use a fake).
    void UseSpeaker(std::unique_ptr<Speaker> speaker);

    // F3 and Shift+F3: stops when speaking, else speaks at `pace`.
    void SpeakOrStop(Pace pace);
    // Speaks `text` at `pace` (a word clicked in the read view), stopping
    // what was being spoken; nothing is marked in the editor.
    void Say(const QString& text, Pace pace);
    // Escape, and the window closing.
    void Stop();
    bool Speaking() const { return speaking_; }

    Accent CurrentAccent() const { return accent_; }
    void SetAccent(Accent accent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Passage;
    // What F3 speaks now; nothing when there is nothing to say.
    std::optional<Passage> PassageAtCaret();
    void Mark(const Passage& passage);
    void Unmark();
    void OnFinished();
    void AddItemsTo(QMenu& menu);
    // What a key does here; nothing for keys that are the editor's.
    enum class KeyCommand { None, Speak, SpeakSlowly, Stop };
    KeyCommand CommandOf(const QKeyEvent& key) const;

    QPlainTextEdit& editor_;
    const std::optional<Transcriber>& readings_;
    std::optional<ReadingLineJudge> readingLines_;
    UserInteraction& interaction_;
    std::unique_ptr<Speaker> speaker_;
    Accent accent_ = Accent::Spain;
    bool speaking_ = false;
    QAction* readItem_ = nullptr;
    QAction* slowItem_ = nullptr;
    QActionGroup* accents_ = nullptr;
    QAction* spainItem_ = nullptr;
    QAction* latinAmericaItem_ = nullptr;
};

} // namespace tasquelo
