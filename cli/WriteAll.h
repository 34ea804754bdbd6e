#pragma once

#include <string_view>

namespace tasquelo {

// Writes every byte of `bytes` to `fd`, going on after a short write or a
// signal; false, with errno set, when the system refuses.
bool WriteAll(int fd, std::string_view bytes);

} // namespace tasquelo
