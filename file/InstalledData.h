#pragma once

#include <filesystem>

namespace tasquelo {

// PREFIX/share for a program running as PREFIX/bin/NAME (the folders as
// installed); empty when the program cannot tell where it runs from. The
// editor and the reader both look there for the table installed with them.
std::filesystem::path InstalledDataFolder();

} // namespace tasquelo
