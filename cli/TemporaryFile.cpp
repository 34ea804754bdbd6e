#include "cli/TemporaryFile.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace tasquelo {

namespace {

constexpr int CleanedSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Read by the signal handler: set only while the signals are held back.
std::string temporaryPath;
volatile std::sig_atomic_t temporaryExists = 0;

extern "C" void RemoveAndResignal(int signal)
{
    if (temporaryExists != 0)
        ::unlink(temporaryPath.c_str());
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
        // A signal the caller chose to ignore (nohup, a background job)
        // stays ignored.
        if (current.sa_handler == SIG_IGN)
            continue;
        struct sigaction action {};
        action.sa_handler = RemoveAndResignal;
        sigemptyset(&action.sa_mask);
        for (const int other : CleanedSignals)
            sigaddset(&action.sa_mask, other);
        ::sigaction(signal, &action, nullptr);
    }
}

// Holds the signals back for its lifetime, so that the handler never sees the
// name half-changed nor removes a file that is no longer the temporary one.
class SignalsHeld {
public:
    SignalsHeld()
    {
        sigset_t held;
        sigemptyset(&held);
        for (const int signal : CleanedSignals)
            sigaddset(&held, signal);
        ::sigprocmask(SIG_BLOCK, &held, &previous_);
    }
    ~SignalsHeld() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t previous_;
};

} // namespace

int TemporaryFile::Create(std::string& path)
{
    InstallHandlersOnce();
    const SignalsHeld held;
    const int fd = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd >= 0) {
        temporaryPath = path;
        temporaryExists = 1;
    }
    return fd;
}

int TemporaryFile::RenameTo(const std::string& target)
{
    const SignalsHeld held;
    const int result = ::rename(temporaryPath.c_str(), target.c_str());
    if (result == 0)
        temporaryExists = 0;
    return result;
}

void TemporaryFile::Remove()
{
    const SignalsHeld held;
    if (temporaryExists != 0)
        ::unlink(temporaryPath.c_str());
    temporaryExists = 0;
}

} // namespace tasquelo
