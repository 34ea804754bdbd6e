/*
 * Turns failed file operations into IoError values: an errno code is sorted into a coarse kind,
 * while the strerror text keeps the exact cause. The code is passed in, so nothing here depends on
 * errno still holding it.
 */
#include "text/IoResult.h"

#include <cerrno>
#include <cstring>

namespace tasquelo {

namespace {

IoErrorKind KindOf(int code)
{
    switch (code) {
    case ENOENT:
    // ENOTDIR means a parent in the path is not a directory, so nothing can exist below it.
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

} // namespace

IoError IoError::FromErrno(IoAction action, std::string path, int code)
{
    return {KindOf(code), action, std::move(path), std::strerror(code)};
}

IoError IoError::NotRegular(IoAction action, std::string path)
{
    return {IoErrorKind::NotRegularFile, action, std::move(path), "not a regular file"};
}

} // namespace tasquelo
