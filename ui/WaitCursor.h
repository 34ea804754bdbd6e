#pragma once

#include <QCursor>
#include <QGuiApplication>

namespace tasquelo {

// Shows the wait cursor over the whole program for as long as it lives, for
// work that keeps the window from answering (loading, saving, the reading
// command on a long text). Guards nest: the cursor comes back when the last
// one ends.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace tasquelo
