#pragma once

#include <filesystem>
#include <string>

namespace tasquelo {

// What the editor writes on standard error when its table file does not
// exist, beside the message box: which folder it looked in (it reads its
// table from the folder it was started in, and only there) and how to start
// it so that it finds one. `table` is the absolute path of the missing file;
// the installed table, when there is one, makes the example.
std::string MissingTableHint(const std::filesystem::path& table);

} // namespace tasquelo
