#pragma once

#include "commands/UserInteraction.h"

#include <QString>

class QWidget;

namespace tasquelo {

// The boxes and file dialogs as Qt shows them, owned by the main window.
class QtUserInteraction : public UserInteraction {
public:
    explicit QtUserInteraction(QWidget& owner);

    void Inform(std::string_view text) override;
    Answer Ask(std::string_view text, std::string_view caption, QuestionButtons buttons) override;
    std::optional<std::string> ChooseFileToOpen() override;
    std::optional<std::string> ChooseFileToSave(std::string_view folder, std::string_view fileName) override;
    // Like the window's other file dialogs, its title and filter are in
    // English; unlike the document's save dialog, it asks before a file is
    // overwritten.
    std::optional<std::string> ChooseExportFile(const ExportFileType& type, std::string_view folder,
                                                std::string_view fileName) override;

    static const QString FileFilter;

private:
    QWidget& owner_;
    QString lastOpened_;
};

} // namespace tasquelo
