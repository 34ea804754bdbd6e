#include "ui/ReadingHighlighter.h"

#include "reading/WordReadings.h"
#include "sheet/LatinPunctuation.h"
#include "sheet/LineStress.h"
#include "ui/EditorCodec.h"
#include "ui/WaitCursor.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace tasquelo {

ReadingHighlighter::ReadingHighlighter(QPlainTextEdit& editor, const Transcriber& transcriber)
    : QSyntaxHighlighter(editor.document())
    , editor_(editor)
    , readingLines_(transcriber)
{
    setParent(&editor);
    stressFormat_.setFontWeight(QFont::Bold);
    // Fonts whose dashes and quotes are Latin ones; the editor's own font
    // may be a Japanese one.
    latinFormat_.setFontFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans"),
                                  QStringLiteral("Segoe UI"), QStringLiteral("Helvetica Neue"),
                                  QStringLiteral("Arial")});
    latinFormat_.setFontStyleHint(QFont::SansSerif);
    SetReadingColour(ReadingColour(editor.palette()));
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
    if (!readingLines_.IsReadingLine(currentBlock()))
        return;
    setFormat(0, static_cast<int>(text.size()), readingFormat_);
    MarkReadingLine(text);
}

void ReadingHighlighter::MarkReadingLine(const QString& text)
{
    const int size = static_cast<int>(text.size());
    // The stressed kana are bytes of the line; the characters before them
    // are counted piece by piece to find where they stand in the editor.
    const std::string& above = readingLines_.Above();
    const std::string_view line = readingLines_.Line();
    const LineWords words = ReadWords(above, readingLines_.Readings());
    std::size_t byte = 0;
    int position = 0;
    const auto positionOf = [&](std::size_t to) {
        position += static_cast<int>(DecodedLength(line.substr(byte, to - byte)));
        byte = to;
        return std::min(position, size);
    };
    for (const Stress& stress : LineStress(above, words)) {
        if (stress.kana.begin == stress.kana.end)
            continue;
        const int begin = positionOf(stress.kana.begin);
        const int end = positionOf(stress.kana.end);
        setFormat(begin, end - begin, stressFormat_);
    }
    for (int i = 0; i < size; ++i) {
        if (IsLatinPunctuation(text[i].unicode())) {
            QTextCharFormat latin = format(i);
            latin.merge(latinFormat_);
            setFormat(i, 1, latin);
        }
    }
}

void ReadingHighlighter::SetReadingColour(const QColor& colour)
{
    readingFormat_.setForeground(colour);
    stressFormat_.setForeground(colour);
    latinFormat_.setForeground(colour);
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
            SetReadingColour(colour);
            // Every line is drawn again: seconds for a large document.
            const WaitCursor wait;
            rehighlight();
        }
    }
    return QSyntaxHighlighter::eventFilter(watched, event);
}

} // namespace tasquelo
