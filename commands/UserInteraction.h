#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tasquelo {

// The buttons of a question box, in the order they are shown; the first one
// is the default.
enum class QuestionButtons { OkCancel, YesNoCancel, YesNo };

// Escape and the box's close button answer Cancel in every set, Yes/No included.
enum class Answer { Ok, Cancel, Yes, No };

// The save dialog of an export: its title and filter (UTF-8), and the suffix
// (no dot) it gives a name typed without one.
struct ExportFileType {
    std::string_view title;
    std::string_view filter;
    std::string_view suffix;
};

// The boxes and file dialogs the commands use, all modal and owned by the main
// window. The Qt implementation shows real boxes; tests script the answers.
// Texts and paths are UTF-8.
class UserInteraction {
public:
    virtual ~UserInteraction() = default;

    // Information box: caption "Tasquelo", one OK button, no icon.
    virtual void Inform(std::string_view text) = 0;
    // Question box: caption `caption` (the commands use "確認"), no icon.
    virtual Answer Ask(std::string_view text, std::string_view caption, QuestionButtons buttons) = 0;

    // The open dialog ("Open existing file"); remembers its last file between
    // uses and starts at it, else in the user's documents folder. Returns the
    // chosen full path, or nothing when cancelled.
    virtual std::optional<std::string> ChooseFileToOpen() = 0;
    // The save dialog ("Save file as"), starting in `folder` with `fileName`
    // in its name box (also when that name is a folder's). Without a folder it
    // starts in the current folder when a name is given (the name is relative
    // to it), else in the user's documents folder. It neither asks before
    // overwriting nor completes the extension itself. Returns the chosen path
    // in the system's bytes: in the starting folder, `folder` followed by the
    // name (`fileName` itself when chosen as shown, also when it is not
    // UTF-8), relative when they are; elsewhere the full path. Nothing when
    // cancelled.
    virtual std::optional<std::string> ChooseFileToSave(std::string_view folder, std::string_view fileName) = 0;
    // The save dialog of an export, as `type` says, starting in `folder`
    // (empty: the current folder; else ending with "/") with `fileName` in its
    // name box. Returns the chosen path as ChooseFileToSave does; nothing when
    // cancelled.
    virtual std::optional<std::string> ChooseExportFile(const ExportFileType& type, std::string_view folder,
                                                        std::string_view fileName) = 0;
};

} // namespace tasquelo
