#include "cli/TableSearch.h"

#include "file/InstalledData.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unordered_set>
#include <utility>

namespace tasquelo {

namespace {

constexpr std::string_view TableInDataFolder = "tasquelo/table.txt";

// A folder named by an environment variable, when it is usable: set, not
// empty and absolute.
std::optional<std::filesystem::path> AbsoluteFolder(const char* value)
{
    if (value == nullptr || *value == '\0' || *value != '/')
        return std::nullopt;
    return std::filesystem::path(value);
}

} // namespace

std::vector<std::filesystem::path> TableSearchPath(const std::function<const char*(const char*)>& getenv,
                                                   const std::filesystem::path& installedDataFolder)
{
    std::vector<std::filesystem::path> places{"table.txt"};
    // A set beside the list: XDG_DATA_DIRS may name thousands of folders, and
    // looking each one up in the list took seconds.
    std::unordered_set<std::string> added{"table.txt"};
    const auto add = [&](const std::filesystem::path& place) {
        std::filesystem::path normal = place.lexically_normal();
        if (added.insert(normal.native()).second)
            places.push_back(std::move(normal));
    };

    if (const auto config = AbsoluteFolder(getenv("XDG_CONFIG_HOME")))
        add(*config / TableInDataFolder);
    else if (const auto home = AbsoluteFolder(getenv("HOME")))
        add(*home / ".config" / TableInDataFolder);

    const char* dataDirs = getenv("XDG_DATA_DIRS");
    if (dataDirs == nullptr || *dataDirs == '\0')
        dataDirs = "/usr/local/share:/usr/share";
    for (std::string_view rest(dataDirs);;) {
        const std::size_t colon = rest.find(':');
        const std::string folder(rest.substr(0, colon));
        if (const auto usable = AbsoluteFolder(folder.c_str()))
            add(*usable / TableInDataFolder);
        if (colon == std::string_view::npos)
            break;
        rest.remove_prefix(colon + 1);
    }

    if (!installedDataFolder.empty())
        add(installedDataFolder / TableInDataFolder);
    return places;
}

std::vector<std::filesystem::path> TableSearchPath()
{
    return TableSearchPath([](const char* name) { return std::getenv(name); }, InstalledDataFolder());
}

std::optional<std::filesystem::path> FirstNotAbsent(const std::vector<std::filesystem::path>& places)
{
    for (const auto& place : places) {
        // Only these say the table is not there; std::filesystem::exists()
        // would also take a folder the user may not search for absence.
        struct stat status {};
        if (::stat(place.c_str(), &status) == 0 || (errno != ENOENT && errno != ENOTDIR))
            return place;
    }
    return std::nullopt;
}

ChosenTable ChooseTable(const std::optional<std::string>& named)
{
    if (named)
        return {*named, true};
    if (auto found = FirstNotAbsent(TableSearchPath()))
        return {std::move(*found), true};
    return {"table.txt", false};
}

std::string NoTableFoundHint(const std::vector<std::filesystem::path>& places)
{
    // The usual places fit; a data path of thousands of folders must not
    // bury the message under them.
    constexpr std::size_t Named = 6;
    std::string hint = "no table found in";
    const char* separator = " ";
    for (std::size_t i = 0; i < places.size() && i < Named; ++i) {
        hint += separator + places[i].string();
        separator = ", ";
    }
    if (places.size() > Named) {
        const std::size_t more = places.size() - Named;
        hint += " and " + std::to_string(more) + (more == 1 ? " more place" : " more places");
    }
    return hint + "; name one with --table";
}

std::string NoTableFoundHint()
{
    return NoTableFoundHint(TableSearchPath());
}

} // namespace tasquelo
