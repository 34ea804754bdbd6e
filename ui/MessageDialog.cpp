#include "ui/MessageDialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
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
        // An auto-default button becomes the default while it has the focus:
        // Return and Enter then answer the button the user moved to, and that
        // is also the button drawn as the default.
        button->setAutoDefault(true);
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

void MessageDialog::keyPressEvent(QKeyEvent* event)
{
    // The buttons read "はい(Y)" and "いいえ(N)": the letter alone answers,
    // as it does with Alt. Keys with Ctrl or Meta are someone else's.
    const Qt::KeyboardModifiers other = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (other == Qt::NoModifier) {
        for (QPushButton* button : std::as_const(buttons_)) {
            const QKeySequence mnemonic = QKeySequence::mnemonic(button->text());
            if (!mnemonic.isEmpty() && mnemonic[0].key() == event->key()) {
                button->click();
                return;
            }
        }
    }
    QDialog::keyPressEvent(event);
}

QString MessageDialog::StandardButtonText(QDialogButtonBox::StandardButton button)
{
    QDialogButtonBox box;
    return box.addButton(button)->text();
}

} // namespace tasquelo
