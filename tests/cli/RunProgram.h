#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tasquelo::test {

struct ProgramRun {
    int status = -1; // exit status; -1 when the program did not exit normally
    std::string out;
    std::string err;
};

struct RunSettings {
    std::string folder = ".";                 // the program's current directory
    std::optional<std::string> input;         // standard input's bytes; empty when absent
    std::optional<std::string> outputPath;    // where standard output goes instead of being captured
    std::optional<unsigned long> fileSizeLimit; // largest file the program may write, in bytes
    // Changes to the test's environment: a variable set to a value, or unset.
    std::vector<std::pair<std::string, std::optional<std::string>>> environment;
};

// Runs `program` with `args` and waits for it. Standard input, output and
// error go through files in the system's temporary folder, so no pipe can
// fill up whatever the sizes.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args, const RunSettings& settings = {});

// A fresh empty folder, removed with everything in it at the end of the scope.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Root() const { return root_; }
    std::string Path(const std::string& name) const { return root_ + "/" + name; }
    // Names of everything in the folder, hidden files included, sorted.
    std::vector<std::string> Entries() const;

private:
    std::string root_;
};

void WriteBytes(const std::string& path, const std::string& bytes);
std::optional<std::string> ReadBytes(const std::string& path);

} // namespace tasquelo::test
