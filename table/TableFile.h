#pragma once

#include "file/IoResult.h"

#include <filesystem>
#include <string>

namespace tasquelo {

// The bytes of a table file as far as they can matter to the loader: up to
// the end of the file, its first byte 26 (which ends it), the first byte of
// its 301st line (which makes it too long whatever follows), or the first
// byte that shows it has no byte-order mark. Only a regular
// file is a table: a device or a FIFO could give bytes forever or never, and
// is refused without being read.
IoResult<std::string> ReadTableFileBytes(const std::filesystem::path& path);

} // namespace tasquelo
