#pragma once

#include <QObject>

#include <functional>
#include <vector>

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

    // `addItems` adds an add-on's items to each menu as it is built.
    void AddSection(std::function<void(QMenu&)> addItems);

    // The menu for a click at `position` (in the editor's viewport). The
    // caller owns the menu.
    QMenu* Create(const QPoint& position);

private:
    QPlainTextEdit& editor_;
    std::vector<std::function<void(QMenu&)>> sections_;
};

} // namespace tasquelo
