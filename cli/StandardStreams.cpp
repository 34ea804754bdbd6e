#include "cli/StandardStreams.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace tasquelo {

namespace {

bool IsClosed(int fd)
{
    return ::fcntl(fd, F_GETFD) < 0 && errno == EBADF;
}

} // namespace

ClosedStandardStreams ReserveStandardDescriptors()
{
    ClosedStandardStreams closed;
    closed.input = IsClosed(0);
    closed.output = IsClosed(1);
    for (int fd = 0; fd <= 2; ++fd) {
        if (!IsClosed(fd))
            continue;
        // open() takes the lowest free number: this one, since those below
        // it are open by now.
        const int opened = ::open("/dev/null", O_RDWR);
        if (opened >= 0 && opened != fd)
            ::close(opened);
    }
    return closed;
}

} // namespace tasquelo
