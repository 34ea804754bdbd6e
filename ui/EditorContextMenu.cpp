/*
 * Answers each context menu request from the editor with a newly built menu, so sections added
 * later show up the next time.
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
        // popup() returns at once, so the menu deletes itself on closing; without this each
        // request would leave one behind.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(editor_.viewport()->mapToGlobal(position));
    });
}

QMenu* EditorContextMenu::Create(const QPoint& position)
{
    QMenu* menu = editor_.createStandardContextMenu(position);
    sections_.AddTo(*menu);
    return menu;
}

} // namespace tasquelo
