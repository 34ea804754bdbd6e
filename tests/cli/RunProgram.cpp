#include "tests/cli/RunProgram.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tasquelo::test {

namespace {

std::string TemporaryFolder()
{
    const char* tmp = std::getenv("TMPDIR");
    return tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
}

[[noreturn]] void ChildFails(const char* what)
{
    // Only async-signal-safe calls after fork.
    (void)!::write(2, what, std::char_traits<char>::length(what));
    ::_exit(127);
}

void Redirect(const std::string& path, int flags, int target)
{
    const int fd = ::open(path.c_str(), flags, 0600);
    if (fd < 0 || ::dup2(fd, target) < 0)
        ChildFails("test runner: cannot redirect a standard stream\n");
    ::close(fd);
}

} // namespace

ScratchFolder::ScratchFolder()
{
    std::string pattern = TemporaryFolder() + "/tasquelo-cli-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a scratch folder");
    root_ = pattern;
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

std::vector<std::string> ScratchFolder::Entries() const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(root_))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file.flush())
        throw std::runtime_error("cannot write test file " + path);
}

std::optional<std::string> ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args, const RunSettings& settings)
{
    const ScratchFolder streams;
    const std::string inPath = streams.Path("stdin");
    const std::string outPath = settings.outputPath.value_or(streams.Path("stdout"));
    const std::string errPath = streams.Path("stderr");
    WriteBytes(inPath, settings.input.value_or(""));

    std::vector<std::string> argvStrings{program};
    argvStrings.insert(argvStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : argvStrings)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    // The environment is made before the fork: the child may only exec.
    std::vector<std::string> environmentStrings;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string entry = *variable;
        const std::string name = entry.substr(0, entry.find('='));
        const bool changed = std::any_of(settings.environment.begin(), settings.environment.end(),
                                         [&](const auto& change) { return change.first == name; });
        if (!changed)
            environmentStrings.push_back(entry);
    }
    for (const auto& [name, value] : settings.environment) {
        if (value)
            environmentStrings.push_back(name + "=" + *value);
    }
    std::vector<char*> envp;
    for (std::string& entry : environmentStrings)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid < 0)
        throw std::runtime_error("cannot fork");
    if (pid == 0) {
        Redirect(inPath, O_RDONLY, 0);
        Redirect(outPath, O_WRONLY | O_CREAT | O_TRUNC, 1);
        Redirect(errPath, O_WRONLY | O_CREAT | O_TRUNC, 2);
        if (::chdir(settings.folder.c_str()) != 0)
            ChildFails("test runner: cannot enter the folder\n");
        if (settings.fileSizeLimit) {
            // A write past the limit then fails with EFBIG instead of killing.
            struct sigaction ignore {};
            ignore.sa_handler = SIG_IGN;
            ::sigaction(SIGXFSZ, &ignore, nullptr);
            const rlimit limit{*settings.fileSizeLimit, *settings.fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        ::execve(program.c_str(), argv.data(), envp.data());
        ChildFails("test runner: cannot run the program\n");
    }

    int wstatus = 0;
    while (::waitpid(pid, &wstatus, 0) < 0) {
        if (errno != EINTR)
            throw std::runtime_error("cannot wait for the program");
    }
    ProgramRun run;
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    if (!settings.outputPath)
        run.out = ReadBytes(outPath).value_or("");
    run.err = ReadBytes(errPath).value_or("");
    return run;
}

} // namespace tasquelo::test
