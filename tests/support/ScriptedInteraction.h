#pragma once

#include "commands/UserInteraction.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tasquelo {

// A UserInteraction for tests: records every box and dialog it is asked to
// show, in order, and gives the answers and paths queued beforehand. A box or
// dialog with nothing queued for it is answered Cancel (or cancelled) and
// marked unscripted, so a test can tell an unexpected question from a
// scripted one.
class ScriptedInteraction : public UserInteraction {
public:
    enum class Kind { Inform, Ask, ChooseFileToOpen, ChooseFileToSave, ChooseExportFile };

    struct Shown {
        Kind kind = Kind::Inform;
        std::string text;                                    // Inform, Ask
        std::string caption;                                 // Ask; ChooseExportFile: the dialog's title
        QuestionButtons buttons = QuestionButtons::OkCancel; // Ask
        std::string folder;                                  // ChooseFileToSave, ChooseExportFile
        std::string fileName;                                // ChooseFileToSave, ChooseExportFile
        bool unscripted = false;
    };

    std::deque<Answer> answers;                         // for Ask, in order
    std::deque<std::optional<std::string>> openPaths;   // for ChooseFileToOpen
    std::deque<std::optional<std::string>> savePaths;   // for ChooseFileToSave
    std::deque<std::optional<std::string>> exportPaths; // for ChooseExportFile
    // Called whenever something is shown, after it is recorded (for example to
    // look at the window's state at that moment).
    std::function<void(const Shown&)> onShown;

    std::vector<Shown> shown;

    void Inform(std::string_view text) override;
    Answer Ask(std::string_view text, std::string_view caption, QuestionButtons buttons) override;
    std::optional<std::string> ChooseFileToOpen() override;
    std::optional<std::string> ChooseFileToSave(std::string_view folder, std::string_view fileName) override;
    std::optional<std::string> ChooseExportFile(const ExportFileType& type, std::string_view folder,
                                                std::string_view fileName) override;

    // The texts of the boxes shown (Inform and Ask), in order.
    std::vector<std::string> Texts() const;
    // Everything shown, in order, one line each, for tests that compare whole
    // conversations: "? text" a question, "! text" an information box, "open"
    // the open dialog, "save folder|name" the save dialog, "export
    // folder|name" an export's save dialog.
    std::vector<std::string> Transcript() const;
    // True when every queued answer and path was used and nothing unscripted
    // was shown.
    bool AllUsed() const;

private:
    void Record(Shown entry);
    // The next path queued in `queue` for the dialog `entry`, which is recorded.
    std::optional<std::string> TakePath(std::deque<std::optional<std::string>>& queue, Shown entry);
};

} // namespace tasquelo
