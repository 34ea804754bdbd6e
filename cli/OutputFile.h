#pragma once

#include "cli/AtomicFile.h"

#include <memory>
#include <optional>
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
    // Opens `path`; on failure `reason` says why and the object is not open.
    OutputFile(const std::string& path, std::string& reason);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool IsOpen() const { return inPlace_ >= 0 || (replaced_ && replaced_->IsOpen()); }
    // Appends `bytes`; returns the reason on failure.
    std::optional<std::string> Write(std::string_view bytes);
    // Finishes the file; returns the reason on failure.
    std::optional<std::string> Commit();

private:
    std::string name_;
    std::unique_ptr<AtomicFile> replaced_;
    int inPlace_ = -1;
};

} // namespace tasquelo
