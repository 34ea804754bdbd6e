#pragma once

#include "file/FileDescriptor.h"
#include "file/IoResult.h"

#include <csignal>
#include <string>

namespace tasquelo {

// The signals that end a run by default and that a user, a shell or a limit
// may send while a file is being replaced: a file of ours that only exists
// for the replacement is removed before such a signal takes its course.
// SIGXFSZ is not among them: it is ignored (see IgnoreFileSizeSignal), so
// that a write past the size limit fails like any other.
inline constexpr int CleanedSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE};

// A write past the process's file-size limit kills the process by default,
// without a word and with whatever it held unsaved. Ignored, it fails with
// EFBIG, which the writer reports like a full disk. Called before any file is
// written; a program that chose otherwise need not call it.
void IgnoreFileSizeSignal();

// Holds the cleaned signals back for its lifetime: a signal that comes
// meanwhile takes effect once the step is over, never half-way through it.
class SignalsHeld {
public:
    SignalsHeld();
    ~SignalsHeld();
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t previous_;
};

// The name of a file that exists only for a replacement in progress. Should a
// cleaned signal end the run while it exists, the file is removed first. One
// at a time.
class TemporaryFile {
public:
    // Creates a file from the mkstemp pattern `path` (its "XXXXXX" replaced),
    // open for reading and writing.
    static SystemResult<FileDescriptor> Create(std::string& path);
    // Gives the file `fd` (open, but with no name: O_TMPFILE) the name made
    // from the mkstemp pattern `path`, in the folder `folder` (a descriptor).
    static SystemResult<> Link(int fd, int folder, std::string& path);
    // Renames the file to `target` in `folder`.
    static SystemResult<> RenameTo(int folder, const std::string& target);
    // Removes the file.
    static void Remove();
};

} // namespace tasquelo
