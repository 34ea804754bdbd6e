#pragma once

#include "commands/ErrorLog.h"

#include <string>
#include <vector>

namespace tasquelo::test {

// The commands' log, kept as the window would write it: "path: reason".
struct RecordedLog : ErrorLog {
    std::vector<std::string> lines;
    void Write(const IoError& error) override { lines.push_back(error.path + ": " + error.reason); }
};

} // namespace tasquelo::test
