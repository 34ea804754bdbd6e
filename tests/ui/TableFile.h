#pragma once

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <string>

namespace tasquelo::test {

// A table file in a folder of its own that lives as long as the object.
class TableFile {
public:
    // `rules` are the lines after the byte-order mark, as they stand in the file.
    explicit TableFile(const std::string& rules, bool withMark = true)
    {
        path_ = std::filesystem::path(folder_.path().toStdString()) / "table.txt";
        std::ofstream out(path_, std::ios::binary);
        if (withMark)
            out << "\xEF\xBB\xBF";
        out << rules;
    }

    const std::filesystem::path& Path() const { return path_; }

private:
    QTemporaryDir folder_;
    std::filesystem::path path_;
};

// The rules of the example everyone knows: o reads オ, la reads ラ.
inline const std::string HolaRules = "o\tオ\t1\r\nla\tラ\t2\r\n";

} // namespace tasquelo::test
