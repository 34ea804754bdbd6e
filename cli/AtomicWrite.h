#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tasquelo {

// A file written through a temporary file in the same folder, which Commit
// flushes to disk and renames over the target: until then, and whenever
// anything fails, the old file stays exactly as it was, and no temporary file
// is left behind. An existing file keeps its permissions.
class AtomicFile {
public:
    // Starts writing `path`; on failure, `reason` says why and the object is
    // not open.
    AtomicFile(const std::filesystem::path& path, std::string& reason);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    // Appends `bytes`; returns the reason on failure (the file is then given up).
    std::optional<std::string> Write(std::string_view bytes);
    // Puts the file in place; returns the reason on failure.
    std::optional<std::string> Commit();

private:
    std::string GiveUp(const std::string& what);

    std::filesystem::path path_;
    std::string temporary_;
    int fd_ = -1;
    unsigned mode_ = 0;
};

// Writes `bytes` to `path` with an AtomicFile. Returns the reason on failure.
std::optional<std::string> WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

} // namespace tasquelo
