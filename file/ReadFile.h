#pragma once

#include "file/IoResult.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace tasquelo {

// Up to `size` bytes from `fd` into `buffer`, going on after a signal: how
// many, 0 at the end.
SystemResult<std::size_t> ReadSome(int fd, char* buffer, std::size_t size);

// Says, for each piece of a file as it is read, where in it the file stops
// mattering (the bytes from there on are not kept and reading ends), or npos
// to read on.
using ReadStop = std::function<std::size_t(std::string_view piece)>;

// The bytes of the regular file at `path` (the system's bytes: any name,
// UTF-8 or not), read until its end or until `stop` says. Anything else
// fails at once, without waiting or reading: a folder, a device such as
// /dev/zero that never ends, a FIFO that would block until something writes
// to it.
IoResult<std::string> ReadRegularFile(const std::string& path, const ReadStop& stop = {});

} // namespace tasquelo
