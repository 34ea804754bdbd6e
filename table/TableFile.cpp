#include "table/TableFile.h"

#include "table/ReadingTable.h"
#include "text/FileDescriptor.h"

#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace tasquelo {

namespace {

constexpr char EndOfFileByte = '\x1A';

// Follows the lines of a file as its bytes come, the way the line reader
// splits them, to know where reading can stop.
class LineEnds {
public:
    // Where in `bytes` the file stops mattering: at its byte 26, or just after
    // the first byte of the line past the table's capacity; npos when every
    // byte still matters.
    std::size_t StopIn(std::string_view bytes)
    {
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const char byte = bytes[i];
            if (byte == EndOfFileByte)
                return i;
            // Any byte after the last line end the table may hold begins one
            // line too many, unless it is the LF of a CR LF.
            if (ends_ == ReadingTable::Capacity && !(byte == '\n' && afterCr_))
                return i + 1;
            if (byte == '\r' || (byte == '\n' && !afterCr_))
                ++ends_;
            afterCr_ = byte == '\r';
        }
        return std::string_view::npos;
    }

private:
    std::size_t ends_ = 0;
    bool afterCr_ = false;
};

} // namespace

IoResult<std::string> ReadTableFileBytes(const std::filesystem::path& path)
{
    const auto failed = [&path](int code) { return IoError::FromErrno(IoAction::Read, path.string(), code); };
    // Not blocking: opening a FIFO for reading would wait for a writer.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0)
        return failed(errno);
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0)
        return failed(errno);
    if (!S_ISREG(info.st_mode))
        return IoError::NotRegular(IoAction::Read, path.string(), info.st_mode);

    std::string bytes;
    LineEnds lines;
    char buffer[1 << 16];
    while (true) {
        const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return failed(errno);
        }
        if (got == 0)
            return bytes;
        const std::string_view chunk(buffer, static_cast<std::size_t>(got));
        const std::size_t stop = lines.StopIn(chunk);
        bytes.append(chunk.substr(0, stop));
        if (stop != std::string_view::npos)
            return bytes;
    }
}

} // namespace tasquelo
