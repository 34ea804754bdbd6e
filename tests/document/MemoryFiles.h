#pragma once

#include "document/DocumentFiles.h"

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

    FileReadResult ReadAll(const std::string& path) override
    {
        const auto file = files.find(path);
        if (file == files.end() || unreadable.contains(path))
            return {false, {}, "cannot read " + path};
        return {true, file->second, {}};
    }

    FileWriteResult WriteAll(const std::string& path, std::string_view bytes) override
    {
        if (folders.contains(path) || unwritable.contains(path))
            return {false, "cannot write " + path};
        files[path] = std::string(bytes);
        return {true, {}};
    }

    bool IsExistingFile(const std::string& path) const override { return files.contains(path); }
};

} // namespace tasquelo::test
