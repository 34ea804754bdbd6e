#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace tasquelo {

// Reads a file through `read`, which puts up to `size` bytes at `buffer` and
// returns how many, 0 at the end of the file, or a negative number on
// failure; it is asked for `chunkBytes` at a time. Hands `take` the file's
// bytes in consecutive runs of whole lines, each ending where a line ends (or
// where the file ends), so that a LineReader over each run gives the lines a
// LineReader over the whole file gives; a byte 26 ends the file. Only a line
// longer than a chunk is ever held whole. Returns false when `read` fails or
// `take` refuses a run.
bool ForEachRunOfLines(const std::function<std::ptrdiff_t(char* buffer, std::size_t size)>& read,
                       const std::function<bool(std::string_view lines)>& take, std::size_t chunkBytes);

} // namespace tasquelo
