#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QFont;
class QTextDocument;

namespace tasquelo {

class Transcriber;

// The document as the read view shows it, on A4 pages of a PDF: every line a
// paragraph of words with their katakana above them, the reading lines left
// out, laid out and drawn by the view's own code in `font`, black on white.
// Pages break between paragraphs, and inside a paragraph taller than a page
// between its lines, so no word and its kana are ever cut. Empty when Qt
// could not draw the pages, or when `goOn`, told every few lines how many of
// the document's lines are drawn, said to stop.
QByteArray ReadingPdf(const QTextDocument& document, const Transcriber& transcriber, const QFont& font,
                      const QString& title, const std::function<bool(int linesDone)>& goOn = {});

} // namespace tasquelo
