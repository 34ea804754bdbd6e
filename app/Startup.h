#pragma once

#include "table/TableLoader.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tasquelo {

class UserInteraction;

// The program once the application object exists: Japanese translations, the
// main window, its creation handler, then the window shown and the event loop
// until it closes. Returns the exit status: 0, or 1 after a table failure (the
// window is then never shown). `interaction` replaces the Qt boxes and dialogs
// (for tests); `tablePath` is the rule file.
int RunEditor(const std::vector<std::string>& arguments, UserInteraction* interaction = nullptr,
              const std::filesystem::path& tablePath = DefaultTableFileName);

// The whole process from main(): the application object, then RunEditor. The
// document arguments are counted as the system gave them, before QApplication
// takes its own options (-reverse, -style fusion...) out of argv: one
// argument is the document to open, whatever it looks like; two or more open
// nothing. `argc` and `argv` must outlive the call, as QApplication wants.
int RunProgram(int& argc, char** argv, UserInteraction* interaction = nullptr,
               const std::filesystem::path& tablePath = DefaultTableFileName);

} // namespace tasquelo
