#pragma once

#include "file/IoResult.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tasquelo {

// Where the reader's bytes go: standard output, or OUTPUT written as
// file/OutputFile writes a file. The reading, the study sheet and the lines of
// --help, --version and --check all go through one, so that every failed
// write is told the same way ("cannot write standard output: ...").
class Output {
public:
    virtual ~Output() = default;

    // Appends `bytes`.
    virtual IoResult<> Write(std::string_view bytes) = 0;
    // Ends the output: OUTPUT then takes the place of the old file.
    virtual IoResult<> Finish() = 0;
};

// OUTPUT at `path`, or standard output when there is none, which fails as
// closed when the program was started without it. What is written starts
// with `mark`: standard output takes it with the first bytes, so that an
// INPUT that cannot be read writes nothing there; OUTPUT takes it at once,
// before INPUT is read.
IoResult<std::unique_ptr<Output>> OpenOutput(const std::optional<std::string>& path, bool standardOutputClosed,
                                             std::string_view mark = {});

} // namespace tasquelo
