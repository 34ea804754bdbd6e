#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace tasquelo {

// The whole content of a regular file, or nothing when it cannot be opened or
// read (missing, no permission, a directory, an I/O error).
// `error` says why.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, std::error_code& error);
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);

} // namespace tasquelo
