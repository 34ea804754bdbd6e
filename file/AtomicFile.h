#pragma once

#include "file/FileDescriptor.h"
#include "file/IoResult.h"

#include <memory>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace tasquelo {

// A regular file replaced by a new one: written to a file of its own in the
// same folder, which Commit flushes to disk and puts in the old one's place
// in one step. Until then, and whenever anything fails or the run is ended,
// even by SIGKILL, the old file stays exactly as it was. Where the system
// can, the new file has no name until it is complete (O_TMPFILE), so that
// nothing is left behind whatever ends the run; elsewhere it has a hidden
// name that the cleaned signals remove (see TemporaryFile). The new file
// keeps the old one's permissions, and its owner and group as far as the
// process may give them; like any replaced file it is a new inode, so other
// hard links to the old one keep the old content.
//
// When the folder takes no new file, or refuses the rename (a read-only
// folder; a sticky one where the file is someone else's), but the file itself
// may be written, the new content is kept aside and copied into the file in
// place at Commit. Room for it is reserved first, so a full disk leaves the
// old content whole, and the cleaned signals wait until the copy is done;
// only a crash or a failing device half-way leaves the file cut short.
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
    // Where the new content is while it is written.
    enum class Kept {
        Unnamed, // beside the target, without a name
        Named,   // beside the target, under a hidden name
        Aside,   // in the system's temporary folder, to be copied in place
    };

    AtomicFile(const std::string& target, const struct stat* existing, const std::string& name);
    IoError Failed(IoAction action, SystemError why) const;
    // Closes and removes the file after a failure of `action`.
    IoError GiveUp(IoAction action, SystemError why);
    // What a file given up answers to anything more asked of it.
    IoError GivenUp() const;
    IoResult<> CopyInPlace();
    // Gives the finished unnamed file the target's name.
    IoResult<> PutUnnamedInPlace();
    // Closes the file once in place: the last chance for the system to
    // report a failed write.
    IoResult<> CloseFinished();
    void KeepOwnerAndGroup() const;
    // Has the disk start on what was written since it last did.
    void StartWritingBack();

    std::string folderPath_;
    std::string fileName_;
    std::string name_;
    FileDescriptor folder_;
    FileDescriptor file_;
    Kept kept_ = Kept::Unnamed;
    bool existed_ = false;
    struct stat existing_ {};
    mode_t mode_ = 0;
    off_t size_ = 0;
    off_t writtenBack_ = 0; // the bytes the disk was asked to start on
};

} // namespace tasquelo
