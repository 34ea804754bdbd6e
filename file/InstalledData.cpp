#include "file/InstalledData.h"

#include <system_error>

namespace tasquelo {

std::filesystem::path InstalledDataFolder()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !program.is_absolute())
        return {};
    // The data folder as installed, relative to the programs' folder
    // ("../share" for the usual layout), set by the build.
    return (program.parent_path() / TASQUELO_DATA_FROM_BIN).lexically_normal();
}

} // namespace tasquelo
