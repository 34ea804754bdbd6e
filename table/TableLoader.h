#pragma once

#include "base/Result.h"
#include "table/ReadingTable.h"
#include "table/TableError.h"

#include <filesystem>
#include <string_view>

namespace tasquelo {

// The file the editor reads its rules from, in the current directory.
inline constexpr std::string_view DefaultTableFileName = "table.txt";

using TableLoadResult = Result<ReadingTable, TableError>;

// Parses the bytes of a table file: the first line begins with the byte-order
// mark, then every line is "Pattern TAB Reading TAB Advance", at most 300 of
// them. The first fault found ends the parse; a partial table is never given.
TableLoadResult ParseTable(std::string_view bytes);

// Reads and parses a table file. Reports failures as values, never throws
// and never prints. An access error's detail is the system's reason.
TableLoadResult LoadTableFile(const std::filesystem::path& path);

} // namespace tasquelo
