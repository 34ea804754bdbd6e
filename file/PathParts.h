#pragma once

#include <string>
#include <string_view>

namespace tasquelo {

// A path cut at its last "/": the folder keeps the separator, the file name
// is what follows it. A path without any separator is all file name, in the
// current folder. Only this system's separator counts: "\" and ":" are
// ordinary characters of a file name here. Bytes stay bytes: a name need not
// be UTF-8.
struct PathParts {
    std::string folder;
    std::string fileName;

    // The folder as a path to open and to name in messages: "." for the
    // current one, without the separator at its end but for "/".
    std::string FolderToOpen() const;
};

PathParts SplitPath(std::string_view path);

// True when the system can take `path` as it is: not empty, and not cut short
// by a zero byte, which would make it name another file.
inline bool IsWholePath(std::string_view path)
{
    return !path.empty() && path.find('\0') == std::string_view::npos;
}

} // namespace tasquelo
