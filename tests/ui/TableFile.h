#pragma once

#include "support/ProgramTexts.h"
#include "support/ScratchFolder.h"

#include <filesystem>
#include <string>

namespace tasquelo::test {

// A table file in a folder of its own that lives as long as the object.
class TableFile {
public:
    // `rules` are the lines after the byte-order mark, as they stand in the file.
    explicit TableFile(const std::string& rules, bool withMark = true)
        : path_(folder_.Write("table.txt", (withMark ? Bom : "") + rules))
    {
    }

    const std::filesystem::path& Path() const { return path_; }

private:
    ScratchFolder folder_;
    std::filesystem::path path_;
};

// The rules of the example everyone knows: o reads オ, la reads ラ.
inline const std::string HolaRules = "o\tオ\t1\r\nla\tラ\t2\r\n";

} // namespace tasquelo::test
