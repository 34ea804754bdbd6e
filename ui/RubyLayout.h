#pragma once

#include "sheet/RubyParagraph.h"

#include <QFont>
#include <QRectF>

#include <string>
#include <string_view>
#include <vector>

class QPainter;
class QPalette;
class QTextBlock;

namespace tasquelo {

// The fonts of the read view, all from the editor's: the words in it, their
// stressed syllables bold, the kana above a little over half its size (their
// stressed kana bold), and the Latin punctuation of a reading in a sans serif.
struct RubyFonts {
    explicit RubyFonts(const QFont& base);
    QFont word;
    QFont stressedWord;
    QFont kana;
    QFont stressedKana;
    QFont latinKana;
};

// Where one piece of a paragraph stands (spaces have no box): its word, and
// for a ruby the kana above it, each centred in the piece's width, which is
// the wider of the two.
struct RubyBox {
    std::size_t piece = 0;
    QRectF word;
    QRectF kana; // empty for plain text
};

// A paragraph laid out in a given width: lines break at spaces only (not
// before what closes), so a word and its kana are never cut; a group of
// words and punctuation wider than the width breaks between its pieces; an
// empty line keeps the height of one line.
struct RubyParagraphLayout {
    std::vector<RubyBox> boxes;
    qreal height = 0;
    int lines = 1;
};

RubyParagraphLayout LayOutRubyParagraph(std::string_view line, const std::vector<RubyPiece>& pieces,
                                        const RubyFonts& fonts, qreal width);

// The height of one line of ruby and words.
qreal RubyLineHeight(const RubyFonts& fonts);

class ReadingLineJudge;

// A line of the editor's document as the read view shows it: a reading line
// is left out (nothing else is filled in); any other is read and laid out.
struct RubyLine {
    bool readingLine = false;
    std::string line; // bytes
    std::vector<RubyPiece> pieces;
    RubyParagraphLayout layout;
};

RubyLine LayOutRubyLine(const QTextBlock& block, ReadingLineJudge& judge, const Transcriber& transcriber,
                        const RubyFonts& fonts, qreal width);

// Draws a laid-out paragraph with its top left at the painter's origin, in
// the palette's text colour; the box of `selected` (an index into boxes) on
// the highlight.
void PaintRubyParagraph(QPainter& painter, std::string_view line, const std::vector<RubyPiece>& pieces,
                        const RubyParagraphLayout& layout, const RubyFonts& fonts, const QPalette& palette,
                        int selected = -1);

} // namespace tasquelo
