#pragma once

#include "base/Result.h"

#include <optional>
#include <string>
#include <vector>

namespace tasquelo {

// What `tasquelo-readings [--html] [--table PATH] [--lf] [INPUT [OUTPUT]]` or
// `tasquelo-readings --check [--strict] [TABLE]` was asked to do.
struct ReadingsOptions {
    std::optional<std::string> tablePath{}; // when absent, the table is looked for
    bool check = false;                     // check the table instead of reading a text
    bool strict = false;                    // with check: warnings fail too
    bool html = false;                      // write the study sheet (an HTML page) instead
    std::optional<std::string> input{};     // standard input when absent
    std::optional<std::string> output{};    // standard output when absent
    bool lf = false;                        // LF line ends and no byte-order mark instead of the editor's bytes
    bool help = false;
    bool version = false;

    friend bool operator==(const ReadingsOptions&, const ReadingsOptions&) = default;
};

struct UsageError {
    std::string message;
};

// Parses the arguments after the program's name.
Result<ReadingsOptions, UsageError> ParseReadingsOptions(const std::vector<std::string>& args);

// The text printed by --help.
std::string ReadingsUsage();

} // namespace tasquelo
