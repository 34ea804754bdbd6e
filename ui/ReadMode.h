#pragma once

#include "ui/MenuSections.h"

#include <QObject>
#include <QString>

#include <optional>

class QKeyEvent;
class QMenu;
class QPlainTextEdit;

namespace tasquelo {

class ReadView;
class Transcriber;

// Read mode: F2 (or the context menu's "ルビ表示 (F2)") covers the editor with
// a read view of its document, each word with its katakana above it; F2 or
// Escape gives the editor back, its caret at the word last clicked. A click
// on a word speaks it (Shift+click slowly). The document is never touched.
class ReadMode : public QObject {
    Q_OBJECT
public:
    static const QString ItemCaption;

    // Covers `editor`, to which it then belongs; reads with `readings` once
    // they are loaded; adds its item to `contextMenu`, the editor's. All must
    // outlive it.
    ReadMode(QPlainTextEdit& editor, const std::optional<Transcriber>& readings, MenuSections& contextMenu);

    void Toggle();
    void Show();
    void Hide();
    bool Showing() const;
    // Null until first shown.
    ReadView* View() const { return view_; }

    // Where add-ons add their sections to the view's context menu, after its
    // own item.
    MenuSections& ViewMenuSections() { return viewSections_; }
    // The view's context menu; the caller owns it.
    QMenu* CreateViewMenu();

signals:
    // A word was clicked in the view, to be spoken; `slowly` with Shift.
    void WordClicked(const QString& word, bool slowly);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsOwnKey(const QKeyEvent& key) const;

    QPlainTextEdit& editor_;
    const std::optional<Transcriber>& readings_;
    ReadView* view_ = nullptr;
    MenuSections viewSections_;
};

} // namespace tasquelo
