#pragma once

#include "file/IoResult.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tasquelo {

enum class TableFailure {
    AccessError,    // the file cannot be opened or read
    FormatError,    // the first line lacks the byte-order mark
    TooManyRules,   // more than 300 lines
    InvalidContent, // a line without two TABs, or a bad number field
};

// Why a table did not load. The message is the one users see; the line number
// and detail say where and what, for people who write tables.
struct TableError {
    TableFailure failure;
    std::size_t line = 0; // from 1; 0 when no line is concerned
    std::string detail;
    std::optional<IoError> io = {}; // for an access error: why the file could not be read

    // "Table file access error", "Table file format error",
    // "Too much elements on table.txt" or "Invalid content in table.txt".
    std::string_view Message() const;
    // "line 17: no second TAB", or the detail alone when no line is concerned;
    // for an access error, the system's reason: "No such file or directory".
    std::string Where() const;
};

} // namespace tasquelo
