#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tasquelo {

// Writes `bytes` to `path` through a temporary file in the same folder that is
// flushed to disk and then renamed over the target, so that a failure at any
// point leaves the old file exactly as it was and no temporary file behind. An
// existing file keeps its permissions. Returns the reason on failure.
std::optional<std::string> WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

} // namespace tasquelo
