#pragma once

#include "file/IoResult.h"

#include <string_view>
#include <sys/types.h>

namespace tasquelo {

// Writes every byte of `bytes` to `fd`, going on after a short write or a
// signal; the system's error when it refuses.
SystemResult<> WriteAll(int fd, std::string_view bytes);

// The same at `offset` in the file, whatever its current position.
SystemResult<> WriteAllAt(int fd, std::string_view bytes, off_t offset);

} // namespace tasquelo
