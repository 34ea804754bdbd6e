#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tasquelo {

// What `tasquelo-readings [--html] [--table PATH] [INPUT [OUTPUT]]` or
// `tasquelo-readings --check [--strict] [TABLE]` was asked to do.
struct ReadingsOptions {
    std::string tablePath = "table.txt";
    bool check = false;  // check the table instead of reading a text
    bool strict = false; // with check: warnings fail too
    bool html = false;   // write the study sheet (an HTML page) instead
    std::optional<std::string> input;  // standard input when absent
    std::optional<std::string> output; // standard output when absent
    bool help = false;
    bool version = false;
};

struct UsageError {
    std::string message;
};

// Parses the arguments after the program's name.
std::variant<ReadingsOptions, UsageError> ParseReadingsOptions(const std::vector<std::string>& args);

// The text printed by --help.
std::string ReadingsUsage();

} // namespace tasquelo
