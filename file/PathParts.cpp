/*
 * Splits paths purely as text, never asking the file system.
 */
#include "file/PathParts.h"

namespace tasquelo {

PathParts SplitPath(std::string_view path)
{
    const std::size_t cut = path.rfind('/');
    if (cut == std::string_view::npos)
        return {{}, std::string(path)};
    return {std::string(path.substr(0, cut + 1)), std::string(path.substr(cut + 1))};
}

std::string PathParts::FolderToOpen() const
{
    if (folder.empty())
        return ".";
    // "/a/" gives "/a", but "/" stays whole: cutting it would leave an empty path.
    return folder.size() == 1 ? folder : folder.substr(0, folder.size() - 1);
}

} // namespace tasquelo
