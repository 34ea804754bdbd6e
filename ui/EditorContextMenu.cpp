/*
 * Replaces the editor's standard context menu with one built afresh for each request. AddSection
 * stores callbacks, which Create runs in order, so a section added later appears from the next
 * menu on.
 */
#include "ui/EditorContextMenu.h"

#include <QMenu>
#include <QPlainTextEdit>

namespace tasquelo {

EditorContextMenu::EditorContextMenu(QPlainTextEdit& editor) : QObject(&editor), editor_(editor)
{
    setObjectName(QStringLiteral("EditorContextMenu"));
    editor.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&editor, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        QMenu* menu = Create(position);
        // popup returns at once, so the menu must outlive this call and delete itself when closed.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(editor_.viewport()->mapToGlobal(position));
    });
}

void EditorContextMenu::AddSection(std::function<void(QMenu&)> addItems)
{
    sections_.push_back(std::move(addItems));
}

QMenu* EditorContextMenu::Create(const QPoint& position)
{
    QMenu* menu = editor_.createStandardContextMenu(position);
    for (const auto& addItems : sections_) {
        menu->addSeparator();
        addItems(*menu);
    }
    return menu;
}

} // namespace tasquelo
