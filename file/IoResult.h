#pragma once

#include "base/Result.h"

#include <string>
#include <sys/types.h>

namespace tasquelo {

// Why a file could not be read or written, as far as the program may act on
// it. Users are shown each program's fixed message whatever the kind; the
// kind lets a caller add a hint (a missing table) or a test ask what failed.
enum class IoErrorKind {
    NotFound,       // no such file, or a folder on its way is missing
    AccessDenied,   // permissions, a read-only file system
    NotRegularFile, // a folder, a device, a FIFO where a file's bytes are wanted
    NoSpace,        // the disk or the user's quota is full
    Other,
};

// What was being done when it failed.
enum class IoAction {
    Read,
    Write,
    Create,         // a new file in the folder `path`; a temporary one elsewhere when `path` is empty
    Replace,        // putting the new file in the old one's place
    SetPermissions, // giving the new file the old one's permissions
};

// A failed file operation: what was done to which file, and why, in the
// system's words ("No such file or directory").
struct IoError {
    IoErrorKind kind = IoErrorKind::Other;
    IoAction action = IoAction::Read;
    std::string path; // as the user named it; empty when no file of theirs is concerned
    std::string reason;

    // The error errno `code` stands for: its kind and the system's text.
    static IoError FromErrno(IoAction action, std::string path, int code);
    // Something other than a regular file where one is wanted, `type` being
    // its st_mode: a folder in the system's words (EISDIR), anything else (a
    // device, a FIFO) as "not a regular file".
    static IoError NotRegular(IoAction action, std::string path, mode_t type);
};

// Either the value a file operation gives, or why it failed. IoResult<> is the
// result of an operation that gives nothing back.
template <typename T = void>
using IoResult = Result<T, IoError>;

// A system call's refusal: the errno it left, taken at once, before another
// call (closing a file, restoring the signal mask) can change it. The file
// layer's own steps fail with it; the operation they serve makes it an
// IoError, naming the file and what was being done.
struct SystemError {
    int code = 0;
};

template <typename T = void>
using SystemResult = Result<T, SystemError>;

} // namespace tasquelo
