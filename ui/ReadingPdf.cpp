#include "ui/ReadingPdf.h"

#include "ui/ReadingLine.h"
#include "ui/RubyLayout.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPdfWriter>
#include <QScreen>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace tasquelo {

namespace {

// The layout measures text for the screen; pages drawn at the screen's
// resolution keep those measures (the PDF's text is vector text all the same).
int ScreenResolution()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : 96;
}

} // namespace

QByteArray ReadingPdf(const QTextDocument& document, const Transcriber& transcriber, const QFont& font,
                      const QString& title, const std::function<bool(int linesDone)>& goOn)
{
    // Drawing a page takes Qt some milliseconds: a long document is a matter
    // of minutes, so whoever waits is told how far it got.
    constexpr int LinesBetweenReports = 20;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Tasquelo"));
    writer.setResolution(ScreenResolution());
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter);

    QPainter painter;
    if (!painter.begin(&writer))
        return {};
    QPalette ink;
    ink.setColor(QPalette::Text, Qt::black);
    const RubyFonts fonts(font);
    const qreal width = writer.width();
    const qreal height = writer.height();
    const qreal lineHeight = RubyLineHeight(fonts);
    const int linesPerPage = std::max(1, static_cast<int>(height / lineHeight));
    ReadingLineJudge judge(transcriber);
    bool ok = true;
    qreal y = 0;
    int number = 0;
    for (QTextBlock block = document.begin(); ok && block.isValid(); block = block.next(), ++number) {
        if (goOn && number % LinesBetweenReports == 0 && !goOn(number)) {
            ok = false;
            break;
        }
        const RubyLine paragraph = LayOutRubyLine(block, judge, transcriber, fonts, width);
        if (paragraph.readingLine)
            continue;
        const RubyParagraphLayout& layout = paragraph.layout;
        if (y > 0 && y + layout.height > height) {
            ok = writer.newPage();
            y = 0;
        }
        // A paragraph taller than a page goes over as many as it needs,
        // each showing whole lines of it.
        for (int first = 0; ok && first < layout.lines; first += linesPerPage) {
            if (first > 0) {
                ok = writer.newPage();
                y = 0;
            }
            const int shown = std::min(linesPerPage, layout.lines - first);
            painter.save();
            painter.translate(0, y);
            painter.setClipRect(QRectF(0, 0, width, shown * lineHeight));
            painter.translate(0, -first * lineHeight);
            PaintRubyParagraph(painter, paragraph.line, paragraph.pieces, layout, fonts, ink);
            painter.restore();
            y += layout.lines > linesPerPage ? shown * lineHeight : layout.height;
        }
    }
    if (!painter.end() || !ok)
        return {};
    return bytes;
}

} // namespace tasquelo
