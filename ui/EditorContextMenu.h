#pragma once

#include "ui/MenuSections.h"

#include <QObject>

class QMenu;
class QPlainTextEdit;
class QPoint;

namespace tasquelo {

// The editor's context menu, the one place where the window's add-ons offer
// their commands (the menu bar is not theirs): Qt's own editing items, then
// each add-on's section after a separator, in the order the add-ons asked.
class EditorContextMenu : public QObject {
    Q_OBJECT
public:
    // Gives `editor`, to which it then belongs, this menu instead of Qt's.
    explicit EditorContextMenu(QPlainTextEdit& editor);

    // Where the add-ons add their sections.
    MenuSections& Sections() { return sections_; }

    // The menu for a click at `position` (in the editor's viewport). The
    // caller owns the menu.
    QMenu* Create(const QPoint& position);

private:
    QPlainTextEdit& editor_;
    MenuSections sections_;
};

} // namespace tasquelo
