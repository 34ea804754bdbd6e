#pragma once

#include "text/IoResult.h"

#include <memory>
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
    // messages.
    static IoResult<std::unique_ptr<AtomicFile>> Start(const std::string& target, const struct stat* existing,
                                                       const std::string& name);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Appends `bytes`; on failure the file is given up.
    IoResult<> Write(std::string_view bytes);
    // Puts the file in place.
    IoResult<> Commit();

private:
    AtomicFile(const std::string& target, const struct stat* existing, const std::string& name);
    IoError Failed(IoAction action) const;
    // Closes and removes the file after a failure of `action`.
    IoError GiveUp(IoAction action);
    // What a file given up answers to anything more asked of it.
    IoError GivenUp() const;
    IoResult<> CopyInPlace();

    std::string target_;
    std::string name_;
    int fd_ = -1;
    bool inFolder_ = false; // the temporary file is beside the target
    bool existed_ = false;
    struct stat existing_ {};
    mode_t mode_ = 0;
};

} // namespace tasquelo
