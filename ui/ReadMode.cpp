/*
 * Lays a read view over the editor and takes it away again. The view is built at the first Show
 * and then kept, and whether it is visible is the only record of the mode. One event filter
 * watches both the editor and the view, so F2 works whichever has the focus.
 */
#include "ui/ReadMode.h"

#include "ui/ReadView.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>

#include <memory>

namespace tasquelo {

const QString ReadMode::ItemCaption = QStringLiteral("ルビ表示 (F2)");

ReadMode::ReadMode(QPlainTextEdit& editor, const std::optional<Transcriber>& readings, MenuSections& contextMenu)
    : QObject(&editor)
    , editor_(editor)
    , readings_(readings)
{
    setObjectName(QStringLiteral("ReadMode"));
    contextMenu.Add([this](QMenu& menu) {
        QAction* item = menu.addAction(ItemCaption, this, [this] { Show(); });
        item->setObjectName(QStringLiteral("ReadModeItem"));
        item->setEnabled(readings_.has_value());
    });
    editor.installEventFilter(this);
}

bool ReadMode::Showing() const
{
    return view_ != nullptr && view_->isVisible();
}

void ReadMode::Toggle()
{
    if (Showing())
        Hide();
    else
        Show();
}

void ReadMode::Show()
{
    if (!readings_)
        return; // no table, no readings
    if (view_ == nullptr) {
        // A child of the editor that covers it: the window's layout, and
        // Memo1 filling it, stay as they are.
        view_ = new ReadView(editor_, *readings_, &editor_);
        view_->setObjectName(QStringLiteral("ReadView"));
        view_->installEventFilter(this);
        connect(view_, &ReadView::WordClicked, this, &ReadMode::WordClicked);
    }
    view_->setGeometry(editor_.rect());
    // Opens where the editor's caret is.
    view_->ScrollToLine(editor_.textCursor().blockNumber());
    view_->show();
    view_->raise();
    view_->setFocus();
}

void ReadMode::Hide()
{
    if (!Showing())
        return;
    if (const std::optional<int> clicked = view_->ClickedPosition()) {
        QTextCursor cursor = editor_.textCursor();
        // characterCount() includes the final paragraph separator, so the last caret position is
        // one less: 4 for "hola", which counts 5. setPosition refuses a position beyond that and
        // would leave the caret where it was.
        cursor.setPosition(std::min(*clicked, editor_.document()->characterCount() - 1));
        editor_.setTextCursor(cursor);
    }
    view_->hide();
    editor_.setFocus();
}

QMenu* ReadMode::CreateViewMenu()
{
    auto* menu = new QMenu(view_);
    menu->addAction(ItemCaption, this, [this] { Hide(); });
    viewSections_.AddTo(*menu);
    return menu;
}

bool ReadMode::IsOwnKey(const QKeyEvent& key) const
{
    if (key.modifiers() & ~Qt::KeypadModifier)
        return false;
    // Escape counts only while the view shows, so Toggle can only hide on it; otherwise the key is
    // left to the editor.
    return key.key() == Qt::Key_F2 || (key.key() == Qt::Key_Escape && Showing());
}

bool ReadMode::eventFilter(QObject* watched, QEvent* event)
{
    // No layout sizes the view, so it follows the editor here. The event still goes on to the
    // editor, which has its own resizing to do.
    if (watched == &editor_ && event->type() == QEvent::Resize && view_ != nullptr)
        view_->setGeometry(editor_.rect());
    if (watched == view_ && event->type() == QEvent::ContextMenu) {
        const std::unique_ptr<QMenu> menu(CreateViewMenu());
        menu->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    if ((watched != &editor_ && watched != view_)
        || (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride))
        return false;
    if (!IsOwnKey(static_cast<const QKeyEvent&>(*event)))
        return false;
    // Accepting the ShortcutOverride makes Qt deliver the key as a KeyPress instead of firing a
    // shortcut. Toggling on both would show the view and hide it again.
    event->accept();
    if (event->type() == QEvent::KeyPress)
        Toggle();
    return true;
}

} // namespace tasquelo
