#include "file/TemporaryFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <unistd.h>

namespace tasquelo {

namespace {

// Read by the signal handler: changed only while the signals are held back.
// The name is relative to the folder descriptor, or a whole path with
// AT_FDCWD.
std::string temporaryPath;
int temporaryFolder = AT_FDCWD;
volatile std::sig_atomic_t temporaryExists = 0;

extern "C" void RemoveAndResignal(int signal)
{
    if (temporaryExists != 0)
        ::unlinkat(temporaryFolder, temporaryPath.c_str(), 0);
    // The usual action: the shell sees the program ended by the signal.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void InstallHandlersOnce()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    for (const int signal : CleanedSignals) {
        struct sigaction current {};
        ::sigaction(signal, nullptr, &current);
        // A signal the caller chose to ignore or to handle (nohup, a
        // background job, Qt's own) is left as it was.
        if (current.sa_handler != SIG_DFL)
            continue;
        struct sigaction action {};
        action.sa_handler = RemoveAndResignal;
        sigemptyset(&action.sa_mask);
        for (const int other : CleanedSignals)
            sigaddset(&action.sa_mask, other);
        ::sigaction(signal, &action, nullptr);
    }
}

void Forget()
{
    temporaryExists = 0;
    temporaryFolder = AT_FDCWD;
}

// "XXXXXX" at the end of `pattern` replaced by six random letters or digits.
void FillPattern(std::string& pattern)
{
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof Letters - 2);
    for (std::size_t i = pattern.size() - 6; i < pattern.size(); ++i)
        pattern[i] = Letters[pick(random)];
}

} // namespace

void IgnoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

SignalsHeld::SignalsHeld()
{
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : CleanedSignals)
        sigaddset(&held, signal);
    ::sigprocmask(SIG_BLOCK, &held, &previous_);
}

SignalsHeld::~SignalsHeld()
{
    ::sigprocmask(SIG_SETMASK, &previous_, nullptr);
}

SystemResult<FileDescriptor> TemporaryFile::Create(std::string& path)
{
    InstallHandlersOnce();
    const SignalsHeld held;
    FileDescriptor file(::mkostemp(path.data(), O_CLOEXEC));
    if (!file)
        return SystemError{errno};
    temporaryPath = path;
    temporaryFolder = AT_FDCWD;
    temporaryExists = 1;
    return file;
}

SystemResult<> TemporaryFile::Link(int fd, int folder, std::string& path)
{
    InstallHandlersOnce();
    const SignalsHeld held;
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int tries = 0; tries < 100; ++tries) {
        FillPattern(path);
        // Through /proc, any user may name a file opened with O_TMPFILE;
        // without /proc only a process that may open any file by its inode.
        int linked = ::linkat(AT_FDCWD, self.c_str(), folder, path.c_str(), AT_SYMLINK_FOLLOW);
        if (linked != 0 && errno == ENOENT)
            linked = ::linkat(fd, "", folder, path.c_str(), AT_EMPTY_PATH);
        if (linked == 0) {
            temporaryPath = path;
            temporaryFolder = folder;
            temporaryExists = 1;
            return {};
        }
        if (errno != EEXIST)
            return SystemError{errno};
    }
    return SystemError{EEXIST};
}

SystemResult<> TemporaryFile::RenameTo(int folder, const std::string& target)
{
    const SignalsHeld held;
    if (::renameat(temporaryFolder, temporaryPath.c_str(), folder, target.c_str()) != 0)
        return SystemError{errno};
    Forget();
    return {};
}

void TemporaryFile::Remove()
{
    const SignalsHeld held;
    if (temporaryExists != 0)
        ::unlinkat(temporaryFolder, temporaryPath.c_str(), 0);
    Forget();
}

} // namespace tasquelo
