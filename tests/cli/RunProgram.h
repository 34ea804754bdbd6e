#pragma once

#include <optional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace tasquelo::test {

struct ProgramRun {
    int status = -1; // exit status; -1 when the program did not exit normally
    std::string out;
    std::string err;
};

struct RunSettings {
    std::string folder = ".";                   // the program's current directory
    std::optional<std::string> input;           // standard input's bytes; empty when absent
    std::optional<std::string> outputPath;      // where standard output goes instead of being captured
    std::optional<unsigned long> fileSizeLimit; // largest file the program may write, in bytes
    // Changes to the test's environment: a variable set to a value, or unset.
    std::vector<std::pair<std::string, std::optional<std::string>>> environment;
    std::optional<unsigned long> memoryLimit; // most address space the program may take, in bytes
    bool closeInput = false;                  // start it with standard input closed
    bool closeOutput = false;                 // start it with standard output closed
    bool unprivileged = false;                // run it as RunnerUid() when the tests run as root
    // Ends the program with SIGALRM should it still run then: a program that
    // waits forever fails its test instead of hanging the suite.
    unsigned endAfterSeconds = 120;
};

// The user the program runs as with `unprivileged`: "nobody" when the tests
// run as root (for whom permission bits stop nothing), else the tests' user.
uid_t RunnerUid();
gid_t RunnerGid();
// Makes `path` belong to that user.
void GiveToRunner(const std::string& path);

// Whether the program was built with AddressSanitizer, which reserves far
// more address space than any memory limit would allow.
constexpr bool BuiltWithAddressSanitizer()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

// Runs `program` with `args` and waits for it. Standard input, output and
// error go through files in the system's temporary folder, so no pipe can
// fill up whatever the sizes.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const RunSettings& settings = {});

// A program left running while the test talks to it: its standard input is a
// pipe, or a terminal (in its usual line mode), that the test writes to; its
// standard output and error go to /dev/null.
class RunningProgram {
public:
    enum class Input { Pipe, Terminal };
    RunningProgram(const std::string& program, const std::vector<std::string>& args, Input input);
    ~RunningProgram(); // kills the program if it still runs
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    // Writes `bytes` to its standard input, as typed on a terminal.
    void Type(const std::string& bytes);
    void Signal(int signal);
    // Waits up to `seconds` for it to end; false when it still runs then.
    bool EndsWithin(double seconds);
    // Once it has ended: its exit status, or -1 when a signal ended it.
    int Status() const { return status_; }
    // Once it has ended: the signal that ended it, or 0.
    int EndingSignal() const { return signal_; }
    // While it runs: whether it holds a file open below `folder`.
    bool HoldsAFileIn(const std::string& folder) const;

private:
    pid_t pid_ = -1;
    int input_ = -1;
    int status_ = -1;
    int signal_ = 0;
};

} // namespace tasquelo::test
