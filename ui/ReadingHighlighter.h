#pragma once

#include "ui/ReadingLine.h"

#include <QList>
#include <QObject>
#include <QTextCharFormat>
#include <QTextLayout>

class QPlainTextEdit;
class QTextBlock;
class QWidget;

namespace tasquelo {

class Transcriber;

// Draws reading lines in a colour of their own. A line is a reading line when
// it is not empty and is exactly the reading of the line above it, as the
// reading command would write it with the loaded table; so the look follows
// the text wherever it came from (the command, a saved document, another
// program) and goes back to normal as soon as either line is edited.
//
// In a reading line the kana of each word's stressed syllable are bold, and
// Latin punctuation is drawn in a Latin font: in a Japanese font the dash of
// "él—" looks like the long-vowel mark ー.
//
// Only the look changes: the text, its undo history and its modified state
// stay as they are. The colour comes from the editor's palette and follows it.
//
// A line's look is decided when it changes, for the first lines of a change,
// and otherwise just before it is first painted: a document of a hundred
// thousand lines gets a look for the few dozen on screen, not for all of
// them, which would cost Qt a text layout for every line.
class ReadingHighlighter : public QObject {
    Q_OBJECT
public:
    // Highlights `editor`'s document with `transcriber`, which must outlive
    // the highlighter. The highlighter belongs to the editor.
    ReadingHighlighter(QPlainTextEdit& editor, const Transcriber& transcriber);

    // The colour reading lines are drawn in, for the editor's palette.
    static QColor ReadingColour(const QPalette& palette);

    // How many lines of one change get their look at once; the rest of a
    // longer change get it when they are shown.
    static constexpr int LinesDrawnAtOnce = 400;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A line's look depends on the line above it: after a change, the line
    // below the changed ones is drawn again too.
    void OnContentsChange(int position, int charsAdded);
    // Draws the lines the editor's viewport shows that do not have their look
    // yet, from the top one down.
    void DrawShownLines();
    void DrawIfStale(const QTextBlock& block);
    // Gives `block` its look and marks it as drawn.
    void Draw(const QTextBlock& block);
    // The formats of `block`'s look, as character positions of its text.
    QList<QTextLayout::FormatRange> LookOf(const QTextBlock& block);
    void SetReadingColour(const QColor& colour);

    QPlainTextEdit& editor_;
    QWidget* viewport_; // the editor's, which keeps it
    ReadingLineJudge readingLines_;
    QTextCharFormat readingFormat_;
    QTextCharFormat stressFormat_;
    QTextCharFormat latinFormat_;
    // Counts the colours the look has had: a line drawn in an earlier one is
    // drawn again.
    int colourGeneration_ = 0;
    QList<QTextCharFormat> formatAt_; // a format for each character, reused
};

} // namespace tasquelo
