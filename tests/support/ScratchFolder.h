#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tasquelo::test {

// A fresh empty folder in the system's temporary folder (TMPDIR), removed
// with everything in it at the end of the scope. Paths are the system's
// bytes, so names that are not UTF-8 work like any other. Plain C++, for the
// Qt-free tests as well as the window's.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Root() const { return root_; }
    std::string Path(const std::string& name) const { return root_ + "/" + name; }
    // Writes the file `name` with exactly `bytes` and gives its path.
    std::string Write(const std::string& name, std::string_view bytes) const;
    // Names of everything in the folder, hidden files included, sorted.
    std::vector<std::string> Entries() const;

    // Running as root (or with CAP_DAC_OVERRIDE) the permission bits do not
    // stop writes; tests that rely on them must skip then.
    bool PermissionBitsAreIgnored() const;

private:
    std::string root_;
};

// Names of everything in `folder`, hidden files included, sorted; none when
// it cannot be read.
std::vector<std::string> EntriesOf(const std::string& folder);

// Writes `bytes` to `path`, replacing what was there; throws when it cannot.
void WriteBytes(const std::string& path, std::string_view bytes);
// The bytes of `path`, or nothing when it cannot be read.
std::optional<std::string> ReadBytes(const std::string& path);

} // namespace tasquelo::test
