#pragma once

#include <string_view>
#include <sys/types.h>

namespace tasquelo {

// Writes every byte of `bytes` to `fd`, going on after a short write or a
// signal; false, with errno set, when the system refuses.
bool WriteAll(int fd, std::string_view bytes);

// The same at `offset` in the file, whatever its current position.
bool WriteAllAt(int fd, std::string_view bytes, off_t offset);

} // namespace tasquelo
