#pragma once

#include "text/IoResult.h"

#include <filesystem>
#include <string>

namespace tasquelo {

// The whole content of a file, or why it cannot be opened or read (missing,
// no permission, a directory, an I/O error).
IoResult<std::string> ReadFileBytes(const std::filesystem::path& path);

} // namespace tasquelo
