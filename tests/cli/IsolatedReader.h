#pragma once

#include "tests/cli/RunProgram.h"

#include <string>
#include <vector>

namespace tasquelo::test {

// An empty folder for the whole test run, standing for the home folder and
// the shared data folders.
const std::string& Nowhere();

// Runs a tasquelo-readings program with HOME and XDG_DATA_DIRS pointing to
// Nowhere() and XDG_CONFIG_HOME unset, unless `settings` sets them: it finds
// only the tables a test puts in place, never the tester's own or an
// installed one.
ProgramRun RunIsolatedReader(const std::string& program, const std::vector<std::string>& args,
                             RunSettings settings = {});

} // namespace tasquelo::test
