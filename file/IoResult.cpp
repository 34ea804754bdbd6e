#include "file/IoResult.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace tasquelo {

namespace {

IoErrorKind KindOf(int code)
{
    switch (code) {
    case ENOENT:
    case ENOTDIR: return IoErrorKind::NotFound;
    case EACCES:
    case EPERM:
    case EROFS: return IoErrorKind::AccessDenied;
    case EISDIR: return IoErrorKind::NotRegularFile;
    case ENOSPC:
    case EDQUOT: return IoErrorKind::NoSpace;
    default: return IoErrorKind::Other;
    }
}

// The system's words for `code`, in English whatever the locale: the
// programs log in English, and a save and a read must not say their reasons
// in two languages.
std::string ReasonOf(int code)
{
    if (const char* description = ::strerrordesc_np(code))
        return description;
    return "error " + std::to_string(code);
}

} // namespace

IoError IoError::FromErrno(IoAction action, std::string path, int code)
{
    return {KindOf(code), action, std::move(path), ReasonOf(code)};
}

IoError IoError::NotRegular(IoAction action, std::string path, mode_t type)
{
    if (S_ISDIR(type))
        return FromErrno(action, std::move(path), EISDIR);
    return {IoErrorKind::NotRegularFile, action, std::move(path), "not a regular file"};
}

} // namespace tasquelo
