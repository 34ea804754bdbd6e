/*
 * Lays out and paints a paragraph of words with kana above them. LayOutRubyLine turns a text block
 * into bytes and pieces, LayOutRubyParagraph measures the pieces and places them as boxes, and
 * PaintRubyParagraph later draws those boxes from the same line, pieces and fonts. Measuring and
 * painting split the text into the same runs of one font each, through ForEachRun and
 * ForEachKanaRun, so the drawn text fills exactly the widths the boxes were given. A change to how
 * runs are split or measured must reach both sides.
 */
#include "ui/RubyLayout.h"

#include "ui/EditorCodec.h"
#include "ui/ReadingLine.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPalette>
#include <QTextBlock>

#include <algorithm>

namespace tasquelo {

namespace {

// The kana are a little over half the size of the words, as in the sheet.
constexpr qreal KanaScale = 0.58;

// Spans are byte offsets, not QString positions, so the bytes are cut first and decoded
// afterwards.
QString Text(std::string_view text, TextSpan span)
{
    return DecodeEditorBytes(text.substr(span.begin, span.end - span.begin));
}

// Calls `run(span, marked)` for the runs of `whole` in and out of `marks`.
template <typename Run>
void ForEachRun(TextSpan whole, const std::vector<TextSpan>& marks, Run run)
{
    // `at` is the end of what has been handed out. Clamping each mark between it and the end of
    // `whole` cuts off parts that stick out or overlap an earlier mark; the marks must be in
    // ascending order. With `whole` 2..10 and marks 0..4 and 6..12, the runs are 2..4 marked, 4..6
    // unmarked and 6..10 marked.
    std::size_t at = whole.begin;
    for (const TextSpan& mark : marks) {
        const std::size_t begin = std::clamp(mark.begin, at, whole.end);
        const std::size_t end = std::clamp(mark.end, begin, whole.end);
        if (at < begin)
            run(TextSpan{at, begin}, false);
        if (begin < end)
            run(TextSpan{begin, end}, true);
        at = end;
    }
    if (at < whole.end)
        run(TextSpan{at, whole.end}, false);
}

qreal WordWidth(std::string_view line, const RubyPiece& piece, const RubyFonts& fonts)
{
    // Summed run by run because bold text has other advances than plain text.
    qreal width = 0;
    ForEachRun(piece.text, piece.stressed, [&](TextSpan span, bool stressed) {
        width += QFontMetricsF(stressed ? fonts.stressedWord : fonts.word).horizontalAdvance(Text(line, span));
    });
    return width;
}

// The kana's runs: stressed, Latin or plain.
template <typename Run>
void ForEachKanaRun(const RubyPiece& piece, const RubyFonts& fonts, Run run)
{
    ForEachRun({0, piece.ruby.size()}, piece.rubyStressed, [&](TextSpan span, bool stressed) {
        ForEachRun(span, piece.rubyLatin, [&](TextSpan inner, bool latin) {
            // Latin wins over stressed: a run with both marks is drawn in the Latin font, not
            // bold.
            const QFont& font = latin ? fonts.latinKana : stressed ? fonts.stressedKana : fonts.kana;
            run(Text(piece.ruby, inner), font);
        });
    });
}

qreal KanaWidth(const RubyPiece& piece, const RubyFonts& fonts)
{
    qreal width = 0;
    ForEachKanaRun(piece, fonts, [&](const QString& text, const QFont& font) {
        width += QFontMetricsF(font).horizontalAdvance(text);
    });
    return width;
}

qreal KanaHeight(const RubyFonts& fonts)
{
    return QFontMetricsF(fonts.kana).height();
}

// Room between the kana and the accents of capitals, and between lines.
qreal Gap(const RubyFonts& fonts)
{
    return QFontMetricsF(fonts.word).height() * 0.15;
}

} // namespace

RubyFonts::RubyFonts(const QFont& base)
    : word(base)
    , stressedWord(base)
    , kana(base)
    , stressedKana(base)
    , latinKana(base)
{
    stressedWord.setBold(true);
    stressedWord.setUnderline(true);
    // pointSizeF is not positive for a font sized in pixels; 0.75 turns pixels into points at 96
    // dpi. A 16 pixel font counts as 12 points, which makes the kana 6.96 points. The floor of 1.0
    // below keeps the size positive, as setPointSizeF requires.
    const qreal size = base.pointSizeF() > 0 ? base.pointSizeF() : base.pixelSize() * 0.75;
    kana.setPointSizeF(std::max(size * KanaScale, 1.0));
    // Copied only after `kana` has its size, so that the stressed and Latin kana share it.
    stressedKana = kana;
    stressedKana.setBold(true);
    latinKana = kana;
    latinKana.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans")});
}

qreal RubyLineHeight(const RubyFonts& fonts)
{
    return KanaHeight(fonts) + Gap(fonts) + QFontMetricsF(fonts.word).height() + 2 * Gap(fonts);
}

RubyParagraphLayout LayOutRubyParagraph(std::string_view line, const std::vector<RubyPiece>& pieces,
                                        const RubyFonts& fonts, qreal width)
{
    RubyParagraphLayout layout;
    const qreal lineHeight = RubyLineHeight(fonts);
    const qreal kanaHeight = KanaHeight(fonts);
    const qreal wordTop = kanaHeight + Gap(fonts);
    const qreal wordHeight = QFontMetricsF(fonts.word).height();

    std::vector<qreal> widths(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const RubyPiece& piece = pieces[i];
        widths[i] = piece.kind == RubyPiece::Kind::Ruby
                        ? std::max(WordWidth(line, piece, fonts), KanaWidth(piece, fonts))
                        : QFontMetricsF(fonts.word).horizontalAdvance(Text(line, piece.text));
    }

    qreal x = 0;
    qreal top = 0;
    bool lineEmpty = true; // nothing but leading spaces on it yet
    const auto newLine = [&] {
        x = 0;
        top += lineHeight;
        ++layout.lines;
        lineEmpty = true;
    };
    // Places piece `i` at `x` and moves on by its width. Word and kana are centred separately: at
    // x 100, a word 30 wide under kana 40 wide starts at 105 and its kana at 100. A space only
    // moves `x`, leaving `lineEmpty` as it was.
    const auto place = [&](std::size_t i) {
        const RubyPiece& piece = pieces[i];
        if (piece.kind != RubyPiece::Kind::Space) {
            RubyBox box{i, {}, {}};
            const qreal wordWidth = piece.kind == RubyPiece::Kind::Ruby ? WordWidth(line, piece, fonts) : widths[i];
            box.word = QRectF(x + (widths[i] - wordWidth) / 2, top + wordTop, wordWidth, wordHeight);
            if (piece.kind == RubyPiece::Kind::Ruby) {
                const qreal kanaWidth = KanaWidth(piece, fonts);
                box.kana = QRectF(x + (widths[i] - kanaWidth) / 2, top, kanaWidth, kanaHeight);
            }
            layout.boxes.push_back(box);
            lineEmpty = false;
        }
        x += widths[i];
    };

    // Each breakable space looks ahead over the group that follows it, up to the next breakable
    // space, to decide whether both still fit. In a width of 100 with x at 60, a space of 5 and a
    // group of 40 reach 105, so the line breaks, the space is dropped and the group starts at 0. A
    // space with no group after it never causes a break.
    for (std::size_t i = 0; i < pieces.size();) {
        if (pieces[i].kind == RubyPiece::Kind::Space && pieces[i].breakable) {
            // A break here drops the space; otherwise it stands before the next group.
            std::size_t end = i + 1;
            qreal group = 0;
            while (end < pieces.size() && !(pieces[end].kind == RubyPiece::Kind::Space && pieces[end].breakable))
                group += widths[end++];
            if (!lineEmpty && end > i + 1 && x + widths[i] + group > width) {
                newLine();
                ++i;
                continue;
            }
            // `top > 0` tells a wrapped line from the first one, whose leading spaces are kept as
            // indentation.
            if (lineEmpty && top > 0) {
                ++i; // no spaces at the start of a wrapped line
                continue;
            }
            place(i++);
            continue;
        }
        // Inside a group: break between its pieces only when it is wider than a line.
        if (!lineEmpty && x + widths[i] > width)
            newLine();
        // A single piece wider than the line is placed whole on a line of its own and runs past
        // the width.
        place(i++);
    }
    // `top` is the last line's top, so the height is `lines` times the line height; ReadingPdf
    // relies on that when it clips a tall paragraph into pages.
    layout.height = top + lineHeight;
    return layout;
}

RubyLine LayOutRubyLine(const QTextBlock& block, ReadingLineJudge& judge, const Transcriber& transcriber,
                        const RubyFonts& fonts, qreal width)
{
    RubyLine laidOut;
    laidOut.readingLine = judge.IsReadingLine(block);
    if (!laidOut.readingLine) {
        laidOut.line = EncodeEditorText(block.text());
        // The pieces' text spans are offsets into `line`, so the two must be kept and passed on
        // together.
        laidOut.pieces = RubyParagraph(laidOut.line, transcriber);
        laidOut.layout = LayOutRubyParagraph(laidOut.line, laidOut.pieces, fonts, width);
    }
    return laidOut;
}

void PaintRubyParagraph(QPainter& painter, std::string_view line, const std::vector<RubyPiece>& pieces,
                        const RubyParagraphLayout& layout, const RubyFonts& fonts, const QPalette& palette,
                        int selected)
{
    // `selected` counts boxes, not pieces: spaces have no box, so the two indexes drift apart, and
    // box.piece leads back to the piece.
    for (std::size_t b = 0; b < layout.boxes.size(); ++b) {
        const RubyBox& box = layout.boxes[b];
        const RubyPiece& piece = pieces[box.piece];
        QColor colour = palette.color(QPalette::Text);
        if (static_cast<int>(b) == selected) {
            // The union also covers the gap between kana and word. Plain text has no kana box, so
            // its word box stands in.
            painter.fillRect(box.word.united(box.kana.isEmpty() ? box.word : box.kana),
                             palette.color(QPalette::Highlight));
            colour = palette.color(QPalette::HighlightedText);
        }
        painter.setPen(colour);
        qreal x = box.word.left();
        ForEachRun(piece.text, piece.kind == RubyPiece::Kind::Ruby ? piece.stressed : std::vector<TextSpan>{},
                   [&](TextSpan span, bool stressed) {
                       const QFont& font = stressed ? fonts.stressedWord : fonts.word;
                       const QString text = Text(line, span);
                       painter.setFont(font);
                       // drawText takes the baseline, hence the ascent added to the top of the
                       // box.
                       painter.drawText(QPointF(x, box.word.top() + QFontMetricsF(font).ascent()), text);
                       x += QFontMetricsF(font).horizontalAdvance(text);
                   });
        if (piece.kind != RubyPiece::Kind::Ruby)
            continue;
        x = box.kana.left();
        ForEachKanaRun(piece, fonts, [&](const QString& text, const QFont& font) {
            painter.setFont(font);
            // The ascent is that of the plain kana font for every run, so Latin punctuation, whose
            // font may have another ascent, stays on the same baseline.
            painter.drawText(QPointF(x, box.kana.top() + QFontMetricsF(fonts.kana).ascent()), text);
            x += QFontMetricsF(font).horizontalAdvance(text);
        });
    }
}

} // namespace tasquelo
