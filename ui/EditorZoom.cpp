#include "ui/EditorZoom.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace tasquelo {

namespace {

// From about a third of the size to about four times it.
constexpr int SmallestStep = -10;
constexpr int LargestStep = 15;
constexpr double StepFactor = 1.1;
// One notch of an ordinary wheel.
constexpr int WheelStep = 120;

} // namespace

EditorZoom::EditorZoom(QPlainTextEdit& editor) : QObject(&editor), editor_(editor), viewport_(editor.viewport())
{
    editor.installEventFilter(this);
    // The wheel turns over the text area, which is a widget of its own.
    editor.viewport()->installEventFilter(this);
}

bool EditorZoom::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &editor_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        const std::optional<int> step = ZoomKeyStep(key);
        if (!step)
            return false;
        // Accepting the shortcut override keeps the key from the window's
        // shortcuts; the key press that follows is zoomed and taken here.
        event->accept();
        if (event->type() == QEvent::KeyPress)
            SetStep(*step);
        return true;
    }
    if (watched == viewport_ && event->type() == QEvent::Wheel) {
        auto& wheel = static_cast<QWheelEvent&>(*event);
        if (!(wheel.modifiers() & Qt::ControlModifier))
            return false;
        wheelDelta_ += wheel.angleDelta().y();
        const int notches = wheelDelta_ / WheelStep;
        wheelDelta_ -= notches * WheelStep;
        SetStep(step_ + notches);
        wheel.accept();
        return true;
    }
    return false;
}

std::optional<int> EditorZoom::ZoomKeyStep(const QKeyEvent& event) const
{
    // '+' needs Shift on most keyboards, and the keypad's keys count too.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (modifiers != Qt::ControlModifier)
        return std::nullopt;
    switch (event.key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal: return step_ + 1;
    case Qt::Key_Minus: return step_ - 1;
    case Qt::Key_0: return 0;
    default: return std::nullopt;
    }
}

void EditorZoom::SetStep(int step)
{
    step = std::clamp(step, SmallestStep, LargestStep);
    if (step == step_)
        return;
    if (step_ == 0)
        original_ = editor_.font();
    step_ = step;
    QFont font = original_;
    const double factor = std::pow(StepFactor, step);
    if (original_.pointSizeF() > 0)
        font.setPointSizeF(original_.pointSizeF() * factor);
    else
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(original_.pixelSize() * factor))));
    editor_.setFont(font);
}

} // namespace tasquelo
