#include "ui/ReadingHighlighter.h"

#include "ui/WaitCursor.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

namespace tasquelo {

ReadingHighlighter::ReadingHighlighter(QPlainTextEdit& editor, const Transcriber& transcriber)
    : QSyntaxHighlighter(editor.document())
    , editor_(editor)
    , readingLines_(transcriber)
{
    setParent(&editor);
    readingFormat_.setForeground(ReadingColour(editor.palette()));
    // Connected after the highlighter's own handler, so the changed lines are
    // drawn by the time the line below them is.
    connect(editor.document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int charsAdded) { RehighlightLineBelow(position, charsAdded); });
    editor.installEventFilter(this);
}

QColor ReadingHighlighter::ReadingColour(const QPalette& palette)
{
    // Halfway between the text and the selection colour: a hue of its own
    // that keeps the text's contrast with the background, light or dark.
    const QColor text = palette.color(QPalette::Active, QPalette::Text);
    const QColor accent = palette.color(QPalette::Active, QPalette::Highlight);
    return QColor::fromRgbF((text.redF() + accent.redF()) / 2, (text.greenF() + accent.greenF()) / 2,
                            (text.blueF() + accent.blueF()) / 2);
}

void ReadingHighlighter::highlightBlock(const QString& text)
{
    if (readingLines_.IsReadingLine(currentBlock()))
        setFormat(0, static_cast<int>(text.size()), readingFormat_);
}

void ReadingHighlighter::RehighlightLineBelow(int position, int charsAdded)
{
    // Drawing a line reports a change of its own, which must not set off the
    // line below it, and so on to the end of the document.
    if (drawingBelow_ || currentBlock().isValid())
        return;
    const QTextBlock last = document()->findBlock(position + charsAdded);
    if (!last.isValid() || !last.next().isValid())
        return;
    drawingBelow_ = true;
    rehighlightBlock(last.next());
    drawingBelow_ = false;
}

bool ReadingHighlighter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &editor_ && event->type() == QEvent::PaletteChange) {
        const QColor colour = ReadingColour(editor_.palette());
        if (colour != readingFormat_.foreground().color()) {
            readingFormat_.setForeground(colour);
            // Every line is drawn again: seconds for a large document.
            const WaitCursor wait;
            rehighlight();
        }
    }
    return QSyntaxHighlighter::eventFilter(watched, event);
}

} // namespace tasquelo
