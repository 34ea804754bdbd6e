#include "ui/ReadingHighlighter.h"

#include "sheet/LatinPunctuation.h"
#include "sheet/LineStress.h"
#include "sheet/WordReadings.h"
#include "ui/EditorCodec.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace tasquelo {

namespace {

// Marks a line whose look is drawn, in the colour of `generation`. A change
// of the line or of the line above takes the mark away.
struct DrawnLook : QTextBlockUserData {
    explicit DrawnLook(int colourGeneration) : generation(colourGeneration) {}
    int generation;
};

} // namespace

ReadingHighlighter::ReadingHighlighter(QPlainTextEdit& editor, const Transcriber& transcriber)
    : QObject(&editor)
    , editor_(editor)
    , viewport_(editor.viewport())
    , readingLines_(transcriber)
{
    stressFormat_.setFontWeight(QFont::Bold);
    // Fonts whose dashes and quotes are Latin ones; the editor's own font
    // may be a Japanese one.
    latinFormat_.setFontFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans"),
                                  QStringLiteral("Segoe UI"), QStringLiteral("Helvetica Neue"),
                                  QStringLiteral("Arial")});
    latinFormat_.setFontStyleHint(QFont::SansSerif);
    SetReadingColour(ReadingColour(editor.palette()));
    connect(editor.document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int charsAdded) { OnContentsChange(position, charsAdded); });
    editor.installEventFilter(this);
    viewport_->installEventFilter(this);
    OnContentsChange(0, editor.document()->characterCount());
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

void ReadingHighlighter::OnContentsChange(int position, int charsAdded)
{
    // The changed lines and the one below them lose their look; the first
    // ones get it back at once, so that a small edit is drawn as it is made.
    QTextDocument& document = *editor_.document();
    QTextBlock last = document.findBlock(position + charsAdded);
    if (!last.isValid())
        last = document.lastBlock();
    const QTextBlock end = last.next().isValid() ? last.next().next() : QTextBlock();
    int drawn = 0;
    for (QTextBlock block = document.findBlock(position); block.isValid() && block != end; block = block.next()) {
        if (drawn < LinesDrawnAtOnce) {
            Draw(block);
            ++drawn;
        } else {
            block.setUserData(nullptr);
        }
    }
}

void ReadingHighlighter::DrawShownLines()
{
    // From the line at the top of the viewport down, until the lines drawn
    // fill its height (the top one may be scrolled partly out of view).
    const QAbstractTextDocumentLayout& layout = *editor_.document()->documentLayout();
    const qreal height = editor_.viewport()->height();
    qreal covered = 0;
    for (QTextBlock block = editor_.cursorForPosition(QPoint(0, 0)).block(); block.isValid() && covered <= height;
         block = block.next()) {
        DrawIfStale(block);
        covered += layout.blockBoundingRect(block).height();
    }
}

void ReadingHighlighter::DrawIfStale(const QTextBlock& block)
{
    const auto* drawn = dynamic_cast<const DrawnLook*>(block.userData());
    if (drawn == nullptr || drawn->generation != colourGeneration_)
        Draw(block);
}

void ReadingHighlighter::Draw(const QTextBlock& block)
{
    QList<QTextLayout::FormatRange> look = LookOf(block);
    QTextLayout& layout = *block.layout();
    // While the input method composes text, its text stands in the layout
    // with formats of its own, and the look's formats go around it.
    const int preeditStart = layout.preeditAreaPosition();
    const int preeditLength = static_cast<int>(layout.preeditAreaText().size());
    if (preeditLength != 0) {
        QList<QTextLayout::FormatRange> ranges = layout.formats();
        ranges.removeIf([&](const QTextLayout::FormatRange& range) {
            return range.start < preeditStart || range.start + range.length > preeditStart + preeditLength;
        });
        for (QTextLayout::FormatRange& range : look) {
            if (range.start >= preeditStart)
                range.start += preeditLength;
            else if (range.start + range.length >= preeditStart)
                range.length += preeditLength;
        }
        look = ranges + look;
    }
    if (layout.formats() != look) {
        layout.setFormats(look);
        // The line is laid out again in its new formats. Inside a change of
        // the document this widens the change; outside one it reports no
        // change of the text, only of the layout.
        editor_.document()->markContentsDirty(block.position(), block.length());
    }
    if (auto* drawn = dynamic_cast<DrawnLook*>(block.userData()))
        drawn->generation = colourGeneration_;
    else
        const_cast<QTextBlock&>(block).setUserData(new DrawnLook(colourGeneration_));
}

QList<QTextLayout::FormatRange> ReadingHighlighter::LookOf(const QTextBlock& block)
{
    if (!readingLines_.IsReadingLine(block))
        return {};
    const QString text = block.text();
    const int size = static_cast<int>(text.size());
    formatAt_.fill(readingFormat_, size);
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
        std::fill(formatAt_.begin() + begin, formatAt_.begin() + end, stressFormat_);
    }
    for (int i = 0; i < size; ++i) {
        if (IsLatinPunctuation(text[i].unicode()))
            formatAt_[i].merge(latinFormat_);
    }
    // One range for each run of characters in the same format.
    QList<QTextLayout::FormatRange> look;
    for (int start = 0; start < size;) {
        int stop = start + 1;
        while (stop < size && formatAt_[stop] == formatAt_[start])
            ++stop;
        look.append({start, stop - start, formatAt_[start]});
        start = stop;
    }
    return look;
}

void ReadingHighlighter::SetReadingColour(const QColor& colour)
{
    readingFormat_.setForeground(colour);
    stressFormat_.setForeground(colour);
    latinFormat_.setForeground(colour);
}

bool ReadingHighlighter::eventFilter(QObject* watched, QEvent* event)
{
    // Only pointers are compared before the event's type says which: events
    // still come while the editor is being destroyed, when asking it for its
    // viewport is no longer allowed.
    if (event->type() == QEvent::Paint && watched == viewport_) {
        DrawShownLines();
    } else if (event->type() == QEvent::PaletteChange && watched == &editor_) {
        const QColor colour = ReadingColour(editor_.palette());
        if (colour != readingFormat_.foreground().color()) {
            SetReadingColour(colour);
            // The lines on screen now, the others when they are shown.
            ++colourGeneration_;
            DrawShownLines();
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tasquelo
