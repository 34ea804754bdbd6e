#pragma once

#include "document/DocumentFiles.h"

#include <cerrno>
#include <map>
#include <set>
#include <string>

namespace tasquelo::test {

// A file system in memory, for the command tables: files, folders, and files
// that can be read but not written or not read at all.
class MemoryFiles : public DocumentFiles {
public:
    std::map<std::string, std::string> files;
    std::set<std::string> folders;
    std::set<std::string> unwritable;
    std::set<std::string> unreadable;

    IoResult<std::string> ReadAll(const std::string& path) override
    {
        const auto file = files.find(path);
        if (file == files.end())
            return IoError::FromErrno(IoAction::Read, path, ENOENT);
        if (unreadable.contains(path))
            return IoError::FromErrno(IoAction::Read, path, EACCES);
        return file->second;
    }

    IoResult<> WriteAll(const std::string& path, std::string_view bytes) override
    {
        if (folders.contains(path))
            return IoError::FromErrno(IoAction::Write, path, EISDIR);
        if (unwritable.contains(path))
            return IoError::FromErrno(IoAction::Write, path, EACCES);
        files[path] = std::string(bytes);
        return {};
    }

    bool IsExistingFile(const std::string& path) const override { return files.contains(path); }
};

} // namespace tasquelo::test
