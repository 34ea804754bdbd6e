#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tasquelo {

// Where tasquelo-readings looks for its table when it is given none, in this
// order: table.txt in the current folder; the user's own table,
// $XDG_CONFIG_HOME/tasquelo/table.txt (by default
// ~/.config/tasquelo/table.txt); tasquelo/table.txt in each folder of
// $XDG_DATA_DIRS (by default /usr/local/share:/usr/share); and the same in
// `installedDataFolder`, the data folder of the prefix the program runs from.
// Empty and relative folders in the variables are ignored, as the XDG base
// directory rules ask. `getenv` returns a variable's value, or nullptr when
// it is not set.
std::vector<std::filesystem::path> TableSearchPath(const std::function<const char*(const char*)>& getenv,
                                                   const std::filesystem::path& installedDataFolder);

// The same for this process: its environment and its own location.
std::vector<std::filesystem::path> TableSearchPath();

// The first of `places` that is not known to be absent: one that exists,
// readable or not, or one that cannot be examined (a folder on the way that
// the user may not search). A table that is there but broken, or may be
// there, must be reported, not passed over for another one; loading it then
// says which place and why.
std::optional<std::filesystem::path> FirstNotAbsent(const std::vector<std::filesystem::path>& places);

// The table named on the command line, or else the first of TableSearchPath()
// that exists, or else table.txt in the current folder (which then fails to
// load, as it would have without the search).
struct ChosenTable {
    std::filesystem::path path;
    bool found = true; // false when none was named and the search found none
};
ChosenTable ChooseTable(const std::optional<std::string>& named);

// What to say when no table was named and none was found in `places`: where
// the program looked (the first few places, and how many more), and how to
// name one.
std::string NoTableFoundHint(const std::vector<std::filesystem::path>& places);

// The same for TableSearchPath().
std::string NoTableFoundHint();

} // namespace tasquelo
