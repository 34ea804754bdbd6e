#include "app/Startup.h"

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

} // namespace tasquelo
