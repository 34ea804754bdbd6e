#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QList>

class QPushButton;

namespace tasquelo {

// A modal message box without icon whose buttons stand in the order given on
// every desktop style (QMessageBox lets the style reorder them). The focus
// starts on the first button; Return, Enter and Space answer the button that
// has the focus, which is the one drawn as the default. A button's underlined
// letter answers with or without Alt. Escape and the close button reject the
// box: Chosen() is then QDialogButtonBox::NoButton.
class MessageDialog : public QDialog {
    Q_OBJECT
public:
    MessageDialog(QWidget* owner, const QString& caption, const QString& text,
                  const QList<QDialogButtonBox::StandardButton>& buttons);

    QDialogButtonBox::StandardButton Chosen() const { return chosen_; }

    // The text Qt shows on a standard button, translated.
    static QString StandardButtonText(QDialogButtonBox::StandardButton button);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QList<QPushButton*> buttons_;
    QDialogButtonBox::StandardButton chosen_ = QDialogButtonBox::NoButton;
};

} // namespace tasquelo
