/*
 * Starts a program in a forked child, either run to its end with its output captured or left
 * running while the caller types to it and waits. The argument vector is built before the fork, as
 * are the changed environment and the user to switch to, so the child mostly makes plain system
 * calls before exec. The parent reports its own failures by exceptions. A child that cannot
 * redirect, enter its folder, change user or exec ends with status 127 and a message on descriptor
 * 2.
 */
#include "tests/cli/RunProgram.h"

#include "support/ScratchFolder.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <pty.h>
#include <pwd.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace tasquelo::test {

namespace {

// Uses _exit so that the child neither runs the parent's exit handlers nor flushes stdio buffers
// copied by the fork. Once descriptor 2 is redirected, the message goes there, so RunProgram
// returns it in err with status 127.
[[noreturn]] void ChildFails(const char* what)
{
    // Only async-signal-safe calls after fork.
    (void)!::write(2, what, std::char_traits<char>::length(what));
    ::_exit(127);
}

void Redirect(const std::string& path, int flags, int target)
{
    // The mode counts only when the flags hold O_CREAT. dup2 first closes what the target number
    // held, and the spare descriptor is closed so the program does not inherit it.
    const int fd = ::open(path.c_str(), flags, 0600);
    if (fd < 0 || ::dup2(fd, target) < 0)
        ChildFails("test runner: cannot redirect a standard stream\n");
    ::close(fd);
}

struct Runner {
    uid_t uid;
    gid_t gid;
};

Runner TheRunner()
{
    if (::geteuid() != 0)
        return {::geteuid(), ::getegid()};
    // The entry lies in storage that later lookups may overwrite, so only the two ids are copied
    // out of it.
    const passwd* nobody = ::getpwnam("nobody");
    if (nobody == nullptr)
        throw std::runtime_error("no user 'nobody' to run the program as");
    return {nobody->pw_uid, nobody->pw_gid};
}

void BecomeRunner(const Runner& runner)
{
    if (::geteuid() != 0)
        return;
    // The order matters: once setuid has given up root, the process may no longer change its
    // groups. Clearing the supplementary groups keeps root's group rights from staying with the
    // program.
    if (::setgroups(0, nullptr) != 0 || ::setgid(runner.gid) != 0 || ::setuid(runner.uid) != 0)
        ChildFails("test runner: cannot become the unprivileged user\n");
}

// The argument vector exec wants: the program, its arguments, a closing null.
// Made before a fork, since the child may only exec.
class ExecArguments {
public:
    ExecArguments(const std::string& program, const std::vector<std::string>& args) : strings_{program}
    {
        strings_.insert(strings_.end(), args.begin(), args.end());
        // Pointers are taken only when strings_ is complete, since growth would move the strings
        // and leave earlier pointers dangling. With the arguments "--check" and "t" the vector
        // holds four pointers: program, "--check", "t" and null.
        for (std::string& arg : strings_)
            pointers_.push_back(arg.data());
        pointers_.push_back(nullptr);
    }
    // A copy's pointers would still lead into the strings of the original.
    ExecArguments(const ExecArguments&) = delete;
    ExecArguments& operator=(const ExecArguments&) = delete;

    char* const* Get() { return pointers_.data(); }

private:
    std::vector<std::string> strings_;
    std::vector<char*> pointers_;
};

} // namespace

uid_t RunnerUid()
{
    return TheRunner().uid;
}

gid_t RunnerGid()
{
    return TheRunner().gid;
}

void GiveToRunner(const std::string& path)
{
    // lchown changes a symbolic link itself, not the file it leads to.
    if (::lchown(path.c_str(), RunnerUid(), RunnerGid()) != 0)
        throw std::runtime_error("cannot give " + path + " to the runner");
}

RunningProgram::RunningProgram(const std::string& program, const std::vector<std::string>& args, Input input)
{
    ExecArguments argv(program, args);

    int childEnd = -1;
    if (input == Input::Terminal) {
        if (::openpty(&input_, &childEnd, nullptr, nullptr, nullptr) != 0)
            throw std::runtime_error("cannot open a terminal");
    } else {
        int ends[2];
        if (::pipe(ends) != 0)
            throw std::runtime_error("cannot make a pipe");
        childEnd = ends[0];
        input_ = ends[1];
    }
    pid_ = ::fork();
    if (pid_ < 0)
        throw std::runtime_error("cannot fork");
    // The child gives up its copy of our end: while it held a pipe's write end itself, it would
    // never see the end of its input.
    if (pid_ == 0) {
        ::close(input_);
        if (input == Input::Terminal)
            ::setsid(); // the terminal becomes its controlling one, as in a shell
        if (::dup2(childEnd, 0) < 0)
            ChildFails("test runner: cannot redirect standard input\n");
        ::close(childEnd);
        Redirect("/dev/null", O_WRONLY, 1);
        Redirect("/dev/null", O_WRONLY, 2);
        ::execv(program.c_str(), argv.Get());
        ChildFails("test runner: cannot run the program\n");
    }
    // The terminal stays open on our side too, or the program would read
    // a hang-up instead of what is typed.
    if (input == Input::Pipe)
        ::close(childEnd);
}

RunningProgram::~RunningProgram()
{
    // A positive pid_ means the child has not been reaped, so its number cannot belong to another
    // process yet. SIGKILL cannot be caught, and the wait afterwards leaves no zombie.
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (input_ >= 0)
        ::close(input_);
}

void RunningProgram::Type(const std::string& bytes)
{
    // A partial write is an error too, since the rest is not sent. On a terminal in line mode the
    // byte 0x04 acts as Ctrl+D.
    if (::write(input_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        throw std::runtime_error("cannot write to the program's input");
}

bool RunningProgram::HoldsAFileIn(const std::string& folder) const
{
    // Each entry there is a link to what the descriptor has open. The links hold resolved absolute
    // paths, so `folder` must be one as well. The added slash keeps /tmp/ab/x from counting as
    // inside /tmp/a, and a descriptor closed meanwhile reads as an empty path, which does not
    // match.
    const std::string descriptors = "/proc/" + std::to_string(pid_) + "/fd";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(descriptors, error)) {
        std::error_code unreadable;
        if (std::filesystem::read_symlink(entry.path(), unreadable).string().starts_with(folder + "/"))
            return true;
    }
    return false;
}

void RunningProgram::Signal(int signal)
{
    // After the program is reaped pid_ is -1, and kill would take that as every process the user
    // may signal.
    if (pid_ > 0)
        ::kill(pid_, signal);
}

bool RunningProgram::EndsWithin(double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (pid_ > 0) {
        int wstatus = 0;
        // WNOHANG makes this a poll that gives 0 while the child runs. It comes before the
        // deadline check, so even zero seconds looks once.
        const pid_t ended = ::waitpid(pid_, &wstatus, WNOHANG);
        if (ended == pid_) {
            // Marks the child as reaped: later calls return true at once, and Signal and the
            // destructor leave the number alone. An exit with 3 gives status 3 and signal 0, a
            // SIGKILL gives -1 and 9.
            pid_ = -1;
            status_ = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
            signal_ = WIFSIGNALED(wstatus) ? WTERMSIG(wstatus) : 0;
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args, const RunSettings& settings)
{
    const ScratchFolder streams;
    const std::string inPath = streams.Path("stdin");
    const std::string outPath = settings.outputPath.value_or(streams.Path("stdout"));
    const std::string errPath = streams.Path("stderr");
    WriteBytes(inPath, settings.input.value_or(""));

    ExecArguments argv(program, args);

    // The environment is made before the fork: the child may only exec.
    std::vector<std::string> environmentStrings;
    // Inherited variables named in the changes are dropped here and added below only if they have
    // a value. A changed HOME therefore appears once, and one set to nullopt not at all.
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

    // Looked up before the fork: the child makes only simple calls.
    const Runner runner = TheRunner();
    const pid_t pid = ::fork();
    if (pid < 0)
        throw std::runtime_error("cannot fork");
    if (pid == 0) {
        // Streams are opened before the change of folder and user: a relative outputPath counts
        // from the tests' own folder, and an unprivileged program can still use files that only
        // the tests' user may open.
        Redirect(inPath, O_RDONLY, 0);
        Redirect(outPath, O_WRONLY | O_CREAT | O_TRUNC, 1);
        Redirect(errPath, O_WRONLY | O_CREAT | O_TRUNC, 2);
        // Closing after the redirection leaves the number truly free, so the program's next open
        // may receive it.
        if (settings.closeInput)
            ::close(0);
        if (settings.closeOutput)
            ::close(1);
        if (::chdir(settings.folder.c_str()) != 0)
            ChildFails("test runner: cannot enter the folder\n");
        if (settings.fileSizeLimit) {
            // SIGXFSZ keeps its usual action, which would end the program
            // without a word: the program itself must make such a write fail
            // like any other.
            const rlimit limit{*settings.fileSizeLimit, *settings.fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        // Soft and hard limit are equal, so an unprivileged program cannot raise its limit again.
        if (settings.memoryLimit) {
            const rlimit limit{*settings.memoryLimit, *settings.memoryLimit};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        // The alarm set next survives exec, and zero seconds would set none.
        if (settings.unprivileged)
            BecomeRunner(runner);
        ::alarm(settings.endAfterSeconds);
        ::execve(program.c_str(), argv.Get(), envp.data());
        ChildFails("test runner: cannot run the program\n");
    }

    int wstatus = 0;
    // A signal caught by the tests can interrupt the wait, which is then simply repeated.
    while (::waitpid(pid, &wstatus, 0) < 0) {
        if (errno != EINTR)
            throw std::runtime_error("cannot wait for the program");
    }
    ProgramRun run;
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    // A given path is not read back: a device such as /dev/full would supply zero bytes without
    // end.
    if (!settings.outputPath)
        run.out = ReadBytes(outPath).value_or("");
    run.err = ReadBytes(errPath).value_or("");
    return run;
}

} // namespace tasquelo::test
