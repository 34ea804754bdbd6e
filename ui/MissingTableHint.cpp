#include "ui/MissingTableHint.h"

#include "file/InstalledData.h"

#include <system_error>

namespace tasquelo {

namespace {

// PREFIX/share/tasquelo for the editor installed as PREFIX/bin/tasquelo: where
// the desktop entry starts it. Empty when the editor cannot tell where it runs
// from.
std::filesystem::path InstalledTableFolder()
{
    const std::filesystem::path data = InstalledDataFolder();
    return data.empty() ? data : data / "tasquelo";
}

} // namespace

std::string MissingTableHint(const std::filesystem::path& table)
{
    const std::filesystem::path tableFolder = table.parent_path();
    std::string hint = "tasquelo: no " + table.filename().string() + " in " + tableFolder.string()
                       + ", the folder it was started from, where it reads its table\n"
                         "tasquelo: start it from the desktop menu, or from a folder that holds a table.txt";
    std::error_code error;
    const std::filesystem::path installed = InstalledTableFolder();
    if (!installed.empty() && installed != tableFolder
        && std::filesystem::is_regular_file(installed / "table.txt", error))
        hint += ", for example:\n  cd " + installed.string() + " && tasquelo";
    return hint + "\n";
}

} // namespace tasquelo
