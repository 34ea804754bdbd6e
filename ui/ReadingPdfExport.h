#pragma once

#include <QObject>
#include <QString>

#include <chrono>
#include <optional>

class QMenu;
class QPlainTextEdit;

namespace tasquelo {

class MenuSections;
class Transcriber;
class UserInteraction;
struct DocumentState;

// The read view's context-menu item "PDFとして書き出し...": the document as
// the view shows it (see ReadingPdf), on A4 pages saved as a .pdf file where
// the user says, so that it prints without a browser. Written the way
// documents are, whole or not at all; the text is not touched.
class ReadingPdfExport : public QObject {
    Q_OBJECT
public:
    static const QString ItemCaption;

    // Belongs to `editor`, whose document it draws in the editor's font; draws
    // it with `readings` once they are loaded, beside the document `state`
    // names; asks `user` where it goes and tells it what failed; adds its
    // item to `viewMenu`, the read view's. All must outlive it.
    ReadingPdfExport(QPlainTextEdit& editor, const std::optional<Transcriber>& readings, const DocumentState& state,
                     UserInteraction& user, MenuSections& viewMenu);

    // The item's command.
    void Export();

    // How long the pages may take before the progress box shows: long
    // enough that a short document never flashes one. Tests that give it
    // up show it at once, whatever the machine's speed.
    std::chrono::milliseconds progressDelay{500};

private:
    void AddItemTo(QMenu& menu);

    QPlainTextEdit& editor_;
    const std::optional<Transcriber>& readings_;
    const DocumentState& state_;
    UserInteraction& user_;
};

} // namespace tasquelo
