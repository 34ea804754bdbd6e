#pragma once

#include "ui/ReadingLine.h"
#include "ui/RubyLayout.h"

#include <QAbstractScrollArea>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QPlainTextEdit;

namespace tasquelo {

class Transcriber;

// The editor's document drawn for reading: every line a paragraph of words
// with their katakana above them, the reading lines left out. Read only: it
// never touches the document. Paragraphs are read and laid out only when
// they come into sight, and kept until the text, the width or the font
// changes, so a long document opens at once. It scrolls by paragraphs (the
// scroll bar counts lines of the document) and by pixels within them.
class ReadView : public QAbstractScrollArea {
    Q_OBJECT
public:
    // Shows the document of `editor` (which must outlive it) in the
    // editor's font, reading it with `transcriber`.
    ReadView(QPlainTextEdit& editor, const Transcriber& transcriber, QWidget* parent = nullptr);

    // Where a word was last clicked, as a position in the editor's text.
    std::optional<int> ClickedPosition() const { return clicked_; }
    // The first line of the document in sight.
    int TopLine() const { return top_; }
    void ScrollToLine(int line);
    void ScrollBy(qreal pixels);

    // A paragraph as laid out now (tests look at it); empty for a reading line.
    using Paragraph = RubyLine;
    const Paragraph& ParagraphAt(int line);
    // The height `line` takes in the view: none for a reading line.
    qreal HeightOf(int line);
    // Moves back up as far as needed for the view to show a full page: no
    // empty space under the last line while there is text above to show.
    void KeepPageFilled();

    // The word under `point` of the viewport: its line and box; nothing off words.
    struct Hit {
        int line = 0;
        int box = 0;
    };
    std::optional<Hit> HitAt(QPointF point);

signals:
    // A word was clicked; `slowly` when Shift was held.
    void WordClicked(const QString& word, bool slowly);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void Forget();
    void UpdateScrollBar();
    // Calls `visit(line, paragraph, topLeft)` for the paragraphs in sight,
    // from the top, where they stand in the viewport, until it returns false.
    template <typename Visit>
    void ForEachShownParagraph(Visit visit);
    qreal Width() const;

    QPlainTextEdit& editor_;
    const Transcriber& transcriber_;
    ReadingLineJudge judge_;
    std::optional<RubyFonts> fonts_;
    std::vector<std::unique_ptr<Paragraph>> paragraphs_; // by line of the document
    bool stale_ = false;                                 // the text changed since they were laid out
    int top_ = 0;
    qreal offset_ = 0; // pixels of the top line scrolled out of sight
    std::optional<Hit> selected_;
    std::optional<int> clicked_;
    bool settingScrollBar_ = false;
};

} // namespace tasquelo
