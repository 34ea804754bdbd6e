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

} // namespace tasquelo
