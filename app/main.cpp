#include "app/DocumentState.h"
#include "app/Startup.h"

#include <QApplication>

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // The title comes first: it names the program on the task bar, set before
    // the window exists. Not the display name, which Qt would add to every
    // window caption.
    QCoreApplication::setApplicationName(QString::fromUtf8(tasquelo::ApplicationTitle.data(),
                                                           static_cast<qsizetype>(tasquelo::ApplicationTitle.size())));
    QApplication application(argc, argv); // takes Qt's own options out of argv
    // Lets the desktop match the window with the installed menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("tasquelo"));

    // The document path comes as the bytes the system gave.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return tasquelo::RunEditor(arguments);
}
