/*
 * Completes the environment of a run before handing it to RunProgram: a variable is added only
 * when the caller's settings have no entry of that name, so the caller's choice wins.
 */
#include "tests/cli/IsolatedReader.h"

#include "support/ScratchFolder.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace tasquelo::test {

const std::string& Nowhere()
{
    // Made on the first call and kept until the program exits, so the returned reference stays
    // valid between runs.
    static const ScratchFolder folder;
    return folder.Root();
}

ProgramRun RunIsolatedReader(const std::string& program, const std::vector<std::string>& args, RunSettings settings)
{
    const std::pair<std::string, std::optional<std::string>> isolated[] = {
        {"HOME", Nowhere()}, {"XDG_CONFIG_HOME", std::nullopt}, {"XDG_DATA_DIRS", Nowhere()}};
    for (const auto& variable : isolated) {
        const bool setByTest = std::any_of(settings.environment.begin(), settings.environment.end(),
                                           [&](const auto& change) { return change.first == variable.first; });
        if (!setByTest)
            settings.environment.push_back(variable);
    }
    return RunProgram(program, args, settings);
}

} // namespace tasquelo::test
