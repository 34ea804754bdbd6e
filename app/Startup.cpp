#include "app/Startup.h"

#include "commands/Captions.h"
#include "ui/JapaneseTranslations.h"
#include "ui/TForm1.h"

#include <QApplication>

namespace tasquelo {

int RunEditor(const std::vector<std::string>& arguments, UserInteraction* interaction,
              const std::filesystem::path& tablePath)
{
    // Without them the standard buttons would read Yes/No/Cancel in a
    // Japanese interface.
    InstallJapaneseTranslations(*QCoreApplication::instance());

    TForm1 form(interaction);
    if (!form.FormCreate(arguments, tablePath))
        return 1; // a table failure: its message has been shown
    form.show();
    return QApplication::exec();
}

int RunProgram(int& argc, char** argv, UserInteraction* interaction, const std::filesystem::path& tablePath)
{
    // Taken first, as bytes: QApplication rewrites argv.
    const std::vector<std::string> arguments(argv + 1, argv + argc);

    // The title comes before the application object: it names the program on
    // the task bar. Not the display name, which Qt would add to every window
    // caption.
    QCoreApplication::setApplicationName(
        QString::fromUtf8(ApplicationTitle.data(), static_cast<qsizetype>(ApplicationTitle.size())));
    QApplication application(argc, argv);
    // Lets the desktop match the window with the installed menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("tasquelo"));
    return RunEditor(arguments, interaction, tablePath);
}

} // namespace tasquelo
