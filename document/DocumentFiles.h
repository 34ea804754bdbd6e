#pragma once

#include "file/IoResult.h"

#include <string>
#include <string_view>

namespace tasquelo {

// The file system as the document commands see it. Paths are the system's
// bytes: UTF-8 as a rule, but a file name may hold any bytes. Files are
// bytes: nothing converts line ends or encodings on the way. A failure says
// why, for the log; the user is always shown the same access-error message.
class DocumentFiles {
public:
    virtual ~DocumentFiles() = default;

    // The whole content of the file at `path`. Fails for a missing file,
    // anything that is not a regular file (a folder, a pipe, a device), a
    // file that cannot be opened, or a read error.
    virtual IoResult<std::string> ReadAll(const std::string& path) = 0;

    // Replaces the file at `path` with `bytes` in one step: either the new
    // content is complete on disk, or the old file is left exactly as it was
    // and nothing else is left behind. Exceptions: what is not a regular file
    // (a device, a FIFO) takes the bytes as they come; an existing file that
    // may be written in a folder that refuses new files is written in place,
    // and only a crash or a failing device half-way may leave it cut short.
    virtual IoResult<> WriteAll(const std::string& path, std::string_view bytes) = 0;

    // True when `path` names an existing file; a folder does not count.
    virtual bool IsExistingFile(const std::string& path) const = 0;
};

} // namespace tasquelo
