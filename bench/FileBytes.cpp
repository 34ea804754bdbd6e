#include "bench/FileBytes.h"

#include <cerrno>
#include <cstdio>
#include <memory>

namespace tasquelo {

IoResult<std::string> ReadFileBytes(const std::filesystem::path& path)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file)
        return IoError::FromErrno(IoAction::Read, path.string(), errno);
    std::string bytes;
    // Room for the whole file at once, when its size is known: growing the
    // string as it fills would copy a big file several times.
    std::error_code sizeUnknown;
    const auto size = std::filesystem::file_size(path, sizeUnknown);
    if (!sizeUnknown)
        bytes.reserve(static_cast<std::size_t>(size));
    char buffer[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        bytes.append(buffer, got);
    // A directory opens fine on POSIX and only fails here (EISDIR).
    if (std::ferror(file.get()))
        return IoError::FromErrno(IoAction::Read, path.string(), errno);
    return bytes;
}

} // namespace tasquelo
