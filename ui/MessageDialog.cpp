#include "ui/MessageDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tasquelo {

MessageDialog::MessageDialog(QWidget* owner, const QString& caption, const QString& text,
                             const QList<QDialogButtonBox::StandardButton>& buttons)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(caption);
    setModal(true);

    auto* label = new QLabel(this);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setObjectName(QStringLiteral("text"));

    auto* row = new QHBoxLayout;
    row->addStretch();
    for (const QDialogButtonBox::StandardButton standard : buttons) {
        auto* button = new QPushButton(StandardButtonText(standard), this);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, standard] {
            chosen_ = standard;
            accept();
        });
        buttons_.append(button);
        row->addWidget(button);
    }
    row->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(label);
    layout->addSpacing(8);
    layout->addLayout(row);

    if (!buttons_.isEmpty()) {
        buttons_.front()->setDefault(true);
        buttons_.front()->setFocus();
    }
}

QString MessageDialog::StandardButtonText(QDialogButtonBox::StandardButton button)
{
    QDialogButtonBox box;
    return box.addButton(button)->text();
}

} // namespace tasquelo
