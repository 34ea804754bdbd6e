#pragma once

#include "file/IoResult.h"
#include "reading/Transcriber.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tasquelo {

// tasquelo-readings --html: the study sheet of the document read through
// `read` (as AddReadingsToDocument reads it: up to `size` bytes at `buffer`,
// how many, 0 at the end), opened as the editor opens it, handed to `write`
// in pieces as its lines are read: neither the document nor the sheet is ever
// held whole. Returns the first failure of `read` or `write`.
IoResult<> WriteStudySheetOfDocument(const std::function<IoResult<std::size_t>(char* buffer, std::size_t size)>& read,
                                     const Transcriber& transcriber, std::string_view title,
                                     const std::function<IoResult<>(std::string_view)>& write,
                                     std::size_t pieceBytes = std::size_t{1} << 16);

// The sheet's title: INPUT's file name; for standard input, OUTPUT's name
// without its extension; for two standard streams, the program's name.
std::string StudySheetTitle(const std::optional<std::string>& input, const std::optional<std::string>& output);

} // namespace tasquelo
