#pragma once

#include <QFont>
#include <QObject>

#include <optional>

class QKeyEvent;
class QPlainTextEdit;

namespace tasquelo {

// Zoom for an editor: Ctrl+wheel, Ctrl++ (or Ctrl+=) and Ctrl+- make its font
// larger or smaller in steps of about 10 %, Ctrl+0 gives back the size it had.
// The keys are taken before the editor sees them, so they never reach the
// text; only the look changes.
class EditorZoom : public QObject {
    Q_OBJECT
public:
    // Zooms `editor`, to which it then belongs.
    explicit EditorZoom(QPlainTextEdit& editor);

    void ZoomIn() { SetStep(step_ + 1); }
    void ZoomOut() { SetStep(step_ - 1); }
    void Reset() { SetStep(0); }
    // Steps away from the original size: positive is larger.
    int Step() const { return step_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The step a zoom key leads to; nothing for any other key.
    std::optional<int> ZoomKeyStep(const QKeyEvent& event) const;
    void SetStep(int step);

    QPlainTextEdit& editor_;
    // Kept rather than asked of the editor: the filter still sees events
    // while the editor is being destroyed, when its members must not be
    // called any more.
    const QObject* viewport_;
    QFont original_;
    int step_ = 0;
    int wheelDelta_ = 0; // wheel turns short of one step (touchpads send small ones)
};

} // namespace tasquelo
