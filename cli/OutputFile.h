#pragma once

#include "cli/AtomicFile.h"
#include "text/IoResult.h"

#include <memory>
#include <string>
#include <string_view>

namespace tasquelo {

// OUTPUT as tasquelo-readings writes it:
// - a symbolic link is followed to its last target, which is replaced (or
//   created, when the link dangles) and the link left as it was;
// - a regular file, or a new one, is replaced whole or not at all (see
//   AtomicFile);
// - anything else that exists (a device, a FIFO) is written in place, as
//   the bytes come;
// - a file the user may not write is refused, even where its folder would
//   let it be replaced.
class OutputFile {
public:
    // Opens `path` for writing, as above.
    static IoResult<OutputFile> Open(const std::string& path);
    ~OutputFile();
    OutputFile(OutputFile&& other) noexcept;
    OutputFile& operator=(OutputFile&&) = delete;

    // Appends `bytes`.
    IoResult<> Write(std::string_view bytes);
    // Finishes the file.
    IoResult<> Commit();

private:
    explicit OutputFile(const std::string& path) : name_(path) {}

    std::string name_;
    std::unique_ptr<AtomicFile> replaced_;
    int inPlace_ = -1;
};

} // namespace tasquelo
