#include "WhileModalIsUp.h"

#include <QApplication>
#include <QTimer>

namespace tasquelo::test {

void WhileModalIsUp(const char* expected, const std::function<void()>& show, const std::function<bool(QWidget&)>& act)
{
    // Fires in the first round of the widget's own event loop; dies with this
    // call, so a `show` that opened nothing leaves no act to run later.
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            qWarning("no %s is up", expected);
            return;
        }
        if (!act(*modal)) {
            qWarning("a %s is up where a %s was expected", modal->metaObject()->className(), expected);
            modal->close();
        }
    });
    timer.start(0);
    show();
}

} // namespace tasquelo::test
