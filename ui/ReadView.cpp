/*
 * Draws the editor's document as words with kana above them, and handles scrolling, zooming,
 * clicks and tooltips on it. The scroll position is the pair top_ and offset_, a line and the
 * pixels of it scrolled away; the scroll bar only mirrors the line. Painting and hit testing walk
 * the same paragraphs through ForEachShownParagraph, so a click finds what was drawn. Layouts come
 * from ParagraphAt, which fills them on demand, and Forget drops them all when text, font or width
 * changes.
 */
#include "ui/ReadView.h"

#include "sheet/Syllables.h"
#include "ui/EditorCodec.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>

namespace tasquelo {

namespace {

constexpr qreal Margin = 12;

// Keys that zoom when held with Ctrl; keyPressEvent hands them to the editor, whose font the view
// copies.
bool IsZoomKey(const QKeyEvent& key)
{
    if (!(key.modifiers() & Qt::ControlModifier))
        return false;
    switch (key.key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
    case Qt::Key_Minus:
    case Qt::Key_0: return true;
    default: return false;
    }
}

// The syllables of a word apart, the stressed one bold, and its kana:
// ca-<b>sa</b>, カサ.
QString RubyTip(std::string_view line, const RubyPiece& piece)
{
    const std::string_view word = line.substr(piece.text.begin, piece.text.end - piece.text.begin);
    QString tip;
    for (const std::string_view syllable : Syllables(word)) {
        // The syllables are views into the word, so the pointer difference is the offset within
        // it. Adding the word's start gives an offset in the line, as the stressed spans have: a
        // syllable 2 bytes into a word at byte 5 begins at 7.
        const std::size_t begin = piece.text.begin + static_cast<std::size_t>(syllable.data() - word.data());
        const bool stressed = std::any_of(piece.stressed.begin(), piece.stressed.end(),
                                          [&](const TextSpan& s) { return s.begin == begin; });
        if (!tip.isEmpty())
            tip += QLatin1Char('-');
        const QString text = DecodeEditorBytes(syllable).toHtmlEscaped();
        tip += stressed ? QStringLiteral("<b>") + text + QStringLiteral("</b>") : text;
    }
    return tip + QStringLiteral(", ") + QString::fromStdString(piece.ruby).toHtmlEscaped();
}

} // namespace

ReadView::ReadView(QPlainTextEdit& editor, const Transcriber& transcriber, QWidget* parent)
    : QAbstractScrollArea(parent)
    , editor_(editor)
    , transcriber_(transcriber)
    , judge_(transcriber)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    // The view lies over the editor, so it fills its own background; otherwise the editor's text
    // would show through.
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(1);
    // Whatever changes the text (the menu's commands included) is read again
    // when next in sight. While the editor is in front, a key typed only
    // marks what is laid out as old.
    connect(editor.document(), &QTextDocument::contentsChanged, this, [this] {
        stale_ = true;
        if (!isVisible())
            return;
        Forget();
        // Lines may have been deleted, and top_ must stay the number of an existing line.
        top_ = std::min(top_, editor_.document()->blockCount() - 1);
        UpdateScrollBar();
        viewport()->update();
    });
    Forget();
    UpdateScrollBar();
}

// Leaves one empty slot for each line and takes the editor's present font. The selection goes too,
// since its box number counts within a layout that no longer exists. References got from
// ParagraphAt are invalid after this.
void ReadView::Forget()
{
    paragraphs_.clear();
    paragraphs_.resize(static_cast<std::size_t>(editor_.document()->blockCount()));
    stale_ = false;
    fonts_.emplace(editor_.font());
    selected_.reset();
}

qreal ReadView::Width() const
{
    // The floor of 40 keeps a very narrow view usable for layout: a viewport 50 wide would
    // otherwise leave 26.
    return std::max<qreal>(viewport()->width() - 2 * Margin, 40);
}

// `line` must be a line of the document, as the index is not checked. The result stays valid until
// the next Forget, which this call itself may make.
const ReadView::Paragraph& ReadView::ParagraphAt(int line)
{
    if (stale_ || static_cast<std::size_t>(editor_.document()->blockCount()) != paragraphs_.size()
        || editor_.font() != fonts_->word)
        Forget();
    std::unique_ptr<Paragraph>& slot = paragraphs_[static_cast<std::size_t>(line)];
    if (!slot)
        slot = std::make_unique<Paragraph>(
            LayOutRubyLine(editor_.document()->findBlockByNumber(line), judge_, transcriber_, *fonts_, Width()));
    return *slot;
}

void ReadView::UpdateScrollBar()
{
    // Changing the range or value makes Qt call scrollContentsBy, which would reset offset_ to 0
    // and lose the position within the line. The flag makes it ignore these changes.
    settingScrollBar_ = true;
    verticalScrollBar()->setRange(0, std::max(0, editor_.document()->blockCount() - 1));
    verticalScrollBar()->setPageStep(10);
    verticalScrollBar()->setValue(top_);
    settingScrollBar_ = false;
}

qreal ReadView::HeightOf(int line)
{
    const Paragraph& p = ParagraphAt(line);
    return p.readingLine ? 0 : p.layout.height;
}

// Suppose the page is 500 high, offset_ is 30 and the lines from top_ on add up to 400: 370 are
// shown and 130 missing. Taking back the offset leaves 100, a line of 60 above leaves 40, and of
// the next one, 50 high, 40 are used, so offset_ ends at 10. Reading lines have height 0 and are
// stepped over.
void ReadView::KeepPageFilled()
{
    const int count = editor_.document()->blockCount();
    const qreal page = viewport()->height() - 2 * Margin;
    qreal shown = -offset_;
    for (int line = top_; line < count && shown < page; ++line)
        shown += HeightOf(line);
    qreal missing = page - shown;
    while (missing > 0 && (offset_ > 0 || top_ > 0)) {
        if (offset_ <= 0) {
            --top_;
            offset_ = HeightOf(top_); // from the bottom of the line above
            continue;
        }
        const qreal back = std::min(offset_, missing);
        offset_ -= back;
        missing -= back;
    }
}

// Near the end of the document the page is filled from above, so top_ may end up smaller than
// `line`.
void ReadView::ScrollToLine(int line)
{
    top_ = std::clamp(line, 0, std::max(0, editor_.document()->blockCount() - 1));
    offset_ = 0;
    KeepPageFilled();
    UpdateScrollBar();
    viewport()->update();
}

void ReadView::ScrollBy(qreal pixels)
{
    const int last = editor_.document()->blockCount() - 1;
    offset_ += pixels;
    // Going up borrows the heights of the lines above: from offset 10, scrolling by -50 gives -40,
    // and a line of 60 above makes it 20 with top_ one less.
    while (offset_ < 0 && top_ > 0)
        offset_ += HeightOf(--top_);
    // Still negative only when the first line is reached; the rest of the movement is dropped.
    offset_ = std::max<qreal>(offset_, 0);
    // Going down passes each line that is wholly scrolled away. A reading line, of height 0, is
    // passed at once.
    while (top_ < last) {
        const qreal height = HeightOf(top_);
        if (offset_ < height)
            break;
        offset_ -= height;
        ++top_;
    }
    if (top_ == last)
        offset_ = std::min(offset_, std::max<qreal>(HeightOf(top_) - 1, 0));
    KeepPageFilled();
    UpdateScrollBar();
    viewport()->update();
}

// Reached when the user moves the scroll bar. It counts whole lines, so the new top line starts
// unscrolled.
void ReadView::scrollContentsBy(int, int)
{
    if (settingScrollBar_)
        return;
    top_ = verticalScrollBar()->value();
    offset_ = 0;
    viewport()->update();
}

template <typename Visit>
void ReadView::ForEachShownParagraph(Visit visit)
{
    const int count = editor_.document()->blockCount();
    // The top line begins above the margin by the part of it already scrolled away.
    qreal y = Margin - offset_;
    for (int line = top_; line < count && y < viewport()->height(); ++line) {
        const Paragraph& p = ParagraphAt(line);
        if (p.readingLine)
            continue;
        if (!visit(line, p, QPointF(Margin, y)))
            return;
        y += p.layout.height;
    }
}

void ReadView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    ForEachShownParagraph([&](int line, const Paragraph& p, QPointF topLeft) {
        painter.save();
        painter.translate(topLeft);
        // -1 matches no box, so a paragraph without the selection is painted with none marked.
        const int selected = selected_ && selected_->line == line ? selected_->box : -1;
        PaintRubyParagraph(painter, p.line, p.pieces, p.layout, *fonts_, palette(), selected);
        painter.restore();
        return true;
    });
}

void ReadView::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    // A click of an earlier showing no longer says where the reader is.
    clicked_.reset();
}

void ReadView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The same line stays on top; its paragraphs are laid out again.
    Forget();
    // A pixel offset into the old line wrapping means nothing in the new one.
    offset_ = 0;
    KeepPageFilled();
    UpdateScrollBar();
}

std::optional<ReadView::Hit> ReadView::HitAt(QPointF point)
{
    std::optional<Hit> hit;
    ForEachShownParagraph([&](int line, const Paragraph& p, QPointF topLeft) {
        // Boxes are placed relative to their paragraph's corner, so the point is moved into that
        // frame. The word and the kana above it both count as a hit.
        const QPointF local = point - topLeft;
        for (std::size_t b = 0; b < p.layout.boxes.size(); ++b) {
            const RubyBox& box = p.layout.boxes[b];
            if (box.word.contains(local) || box.kana.contains(local)) {
                hit = Hit{line, static_cast<int>(b)};
                return false;
            }
        }
        return true;
    });
    return hit;
}

void ReadView::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        // The editor's zoom: the view follows its font.
        QCoreApplication::sendEvent(editor_.viewport(), event);
        Forget();
        viewport()->update();
        return;
    }
    // Qt reports 120 for one notch of a usual wheel, which moves three lines. Turning it away from
    // the user is positive and must scroll up, hence the minus sign.
    ScrollBy(-event->angleDelta().y() / 120.0 * 3 * RubyLineHeight(*fonts_));
    event->accept();
}

void ReadView::keyPressEvent(QKeyEvent* event)
{
    if (IsZoomKey(*event)) {
        QCoreApplication::sendEvent(&editor_, event);
        Forget();
        viewport()->update();
        return;
    }
    const qreal line = RubyLineHeight(*fonts_);
    switch (event->key()) {
    case Qt::Key_Up: ScrollBy(-line); break;
    case Qt::Key_Down: ScrollBy(line); break;
    // A page moves one line less than the viewport's height, so a line of the old page stays in
    // sight: with 600 and lines of 40, by 560.
    case Qt::Key_PageUp: ScrollBy(-(viewport()->height() - line)); break;
    case Qt::Key_PageDown: ScrollBy(viewport()->height() - line); break;
    case Qt::Key_Home: ScrollToLine(0); break;
    case Qt::Key_End: ScrollToLine(editor_.document()->blockCount() - 1); break;
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    event->accept();
}

void ReadView::mousePressEvent(QMouseEvent* event)
{
    const std::optional<Hit> hit = HitAt(event->position());
    selected_ = hit;
    viewport()->update();
    if (!hit)
        return;
    const Paragraph& p = ParagraphAt(hit->line);
    const RubyPiece& piece = p.pieces[p.layout.boxes[static_cast<std::size_t>(hit->box)].piece];
    const std::string_view line(p.line);
    // Pieces are measured in bytes of the encoded line, the caret in characters of the document,
    // so the text before the piece is counted decoded and added to the block's start.
    clicked_ = editor_.document()->findBlockByNumber(hit->line).position()
               + static_cast<int>(DecodedLength(line.substr(0, piece.text.begin)));
    // Other pieces are still selected and set the caret's place, but have no word to speak.
    if (piece.kind == RubyPiece::Kind::Ruby)
        emit WordClicked(DecodeEditorBytes(line.substr(piece.text.begin, piece.text.end - piece.text.begin)),
                         event->modifiers() & Qt::ShiftModifier);
}

bool ReadView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        // The event is the viewport's, so its position is already in the coordinates HitAt
        // expects.
        const std::optional<Hit> hit = HitAt(help->pos());
        if (!hit) {
            QToolTip::hideText();
            return true;
        }
        const Paragraph& p = ParagraphAt(hit->line);
        const RubyPiece& piece = p.pieces[p.layout.boxes[static_cast<std::size_t>(hit->box)].piece];
        if (piece.kind != RubyPiece::Kind::Ruby) {
            QToolTip::hideText();
            return true;
        }
        QToolTip::showText(help->globalPos(), RubyTip(p.line, piece), viewport());
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

} // namespace tasquelo
