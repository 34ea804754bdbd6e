#pragma once

#include <QObject>
#include <QString>

#include <chrono>

class QMenu;

namespace tasquelo {

class ReadMode;
class TForm1;

// The read view's context-menu item "PDFとして書き出し...": the document as
// the view shows it (see ReadingPdf), on A4 pages saved as a .pdf file where
// the user says, so that it prints without a browser. Written the way
// documents are, whole or not at all; the text is not touched.
class ReadingPdfExport : public QObject {
    Q_OBJECT
public:
    static const QString ItemCaption;

    ReadingPdfExport(TForm1& window, ReadMode& readMode);

    // The item's command.
    void Export();

    // How long the pages may take before the progress box shows: long
    // enough that a short document never flashes one. Tests that give it
    // up show it at once, whatever the machine's speed.
    std::chrono::milliseconds progressDelay{500};

private:
    void AddItemTo(QMenu& menu);

    TForm1& window_;
};

} // namespace tasquelo
