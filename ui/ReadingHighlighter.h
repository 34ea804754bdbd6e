#pragma once

#include "ui/ReadingLine.h"

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

class QPlainTextEdit;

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
class ReadingHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    // Highlights `editor`'s document with `transcriber`, which must outlive
    // the highlighter. The highlighter belongs to the editor.
    ReadingHighlighter(QPlainTextEdit& editor, const Transcriber& transcriber);

    // The colour reading lines are drawn in, for the editor's palette.
    static QColor ReadingColour(const QPalette& palette);

protected:
    void highlightBlock(const QString& text) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A line's look depends on the line above it: after any change, the line
    // below the changed ones is drawn again too.
    void RehighlightLineBelow(int position, int charsAdded);
    // The stressed kana and the Latin punctuation of the reading line `text`,
    // which the judge has just found to be the reading of the line above.
    void MarkReadingLine(const QString& text);
    void SetReadingColour(const QColor& colour);

    QPlainTextEdit& editor_;
    ReadingLineJudge readingLines_;
    QTextCharFormat readingFormat_;
    QTextCharFormat stressFormat_;
    QTextCharFormat latinFormat_;
    bool drawingBelow_ = false;
};

} // namespace tasquelo
