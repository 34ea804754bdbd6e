#pragma once

#include "file/AtomicFile.h"
#include "file/FileDescriptor.h"
#include "file/IoResult.h"

#include <memory>
#include <string>
#include <string_view>

namespace tasquelo {

// A file written as both programs write them, the editor's documents and
// study sheets and the reader's OUTPUT alike:
// - a symbolic link is followed to its last target, which is replaced (or
//   created, when the link dangles) and the link left as it was;
// - a regular file, or a new one, is replaced whole or not at all (see
//   AtomicFile);
// - anything else that exists (a device, a FIFO) is written in place, as
//   the bytes come: replacing /dev/null with a plain file would break it;
// - a name for one of the process's own descriptors (/dev/stdout,
//   /dev/fd/N, /proc/self/fd/N) writes to that descriptor, whatever it is
//   (a pipe, a file opened for appending);
// - a file the user may not write is refused, even where its folder would
//   let it be replaced.
class OutputFile {
public:
    // Whether opening a FIFO waits for a reader to come. A window must not:
    // without a reader, the open fails at once.
    enum class FifoReader { Wait, DoNotWait };

    // Opens `path` (the system's bytes) for writing, as above.
    static IoResult<OutputFile> Open(const std::string& path, FifoReader fifo = FifoReader::Wait);
    OutputFile(OutputFile&& other) noexcept = default;
    OutputFile& operator=(OutputFile&&) = delete;

    // Appends `bytes`.
    IoResult<> Write(std::string_view bytes);
    // Finishes the file.
    IoResult<> Commit();

private:
    explicit OutputFile(const std::string& path) : name_(path) {}

    std::string name_;
    std::unique_ptr<AtomicFile> replaced_;
    FileDescriptor inPlace_;
};

} // namespace tasquelo
