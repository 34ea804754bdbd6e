#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace tasquelo {

// A regular file replaced by a new one: written to a hidden temporary file in
// the same folder, which Commit flushes to disk and renames over the target.
// Until then, and whenever anything fails or the run is interrupted, the old
// file stays exactly as it was and no temporary file is left behind. The new
// file keeps the old one's permissions, and its owner and group as far as the
// process may give them; like any replaced file it is a new inode, so other
// hard links to the old one keep the old content.
//
// When the folder takes no new file, or refuses the rename (a read-only
// folder; a sticky one where the file is someone else's), but the file itself
// may be written, the new content is kept aside and copied into the file in
// place at Commit: the file keeps its inode, but a failure during that copy
// leaves it cut short.
class AtomicFile {
public:
    // Starts replacing `target` (no symbolic link), whose status is
    // `existing` when it exists. `name` is the file as the user named it, for
    // messages. On failure `reason` says why and the object is not open.
    AtomicFile(const std::string& target, const struct stat* existing, const std::string& name, std::string& reason);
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
    std::optional<std::string> CopyInPlace();

    std::string target_;
    std::string name_;
    int fd_ = -1;
    bool inFolder_ = false; // the temporary file is beside the target
    bool existed_ = false;
    struct stat existing_ {};
    mode_t mode_ = 0;
};

} // namespace tasquelo
