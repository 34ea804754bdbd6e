// The list of places tasquelo-readings looks for its table in, from the
// environment: defaults, empty and relative values, duplicates; and how the
// hint names them when none holds a table.

#include "cli/TableSearch.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using tasquelo::NoTableFoundHint;
using tasquelo::TableSearchPath;

// Each row runs twice: once with a prefix folder that no row names, then with the row's own last
// folder as the prefix, so the same data also covers duplicates.
TEST(TableSearchPath, FollowsTheXdgRules)
{
    using Environment = std::map<std::string, std::string>;
    // In ":share:/d::" the colons part off empty entries, the relative share and the absolute /d,
    // and only /d gives a place. XDG_DATA_DIRS set to nothing at all gives the default folders
    // instead.
    const struct {
        const char* name;
        Environment environment;
        std::vector<std::string> places; // after ./table.txt, before the prefix's
    } cases[] = {
        {"nothing set: no user table, the default data folders",
         {},
         {"/usr/local/share/tasquelo/table.txt", "/usr/share/tasquelo/table.txt"}},
        {"HOME only",
         {{"HOME", "/home/ana"}},
         {"/home/ana/.config/tasquelo/table.txt", "/usr/local/share/tasquelo/table.txt",
          "/usr/share/tasquelo/table.txt"}},
        {"XDG_CONFIG_HOME before HOME",
         {{"HOME", "/home/ana"}, {"XDG_CONFIG_HOME", "/cfg/"}, {"XDG_DATA_DIRS", "/d"}},
         {"/cfg/tasquelo/table.txt", "/d/tasquelo/table.txt"}},
        {"empty or relative values are not used",
         {{"HOME", "ana"}, {"XDG_CONFIG_HOME", ""}, {"XDG_DATA_DIRS", ":share:/d::"}},
         {"/d/tasquelo/table.txt"}},
        {"an empty XDG_DATA_DIRS means the default",
         {{"XDG_CONFIG_HOME", "rel"}, {"XDG_DATA_DIRS", ""}},
         {"/usr/local/share/tasquelo/table.txt", "/usr/share/tasquelo/table.txt"}},
        {"a folder named twice is looked in once",
         {{"XDG_DATA_DIRS", "/usr/share:/d:/usr/share/"}},
         {"/usr/share/tasquelo/table.txt", "/d/tasquelo/table.txt"}},
    };
    for (const auto& c : cases) {
        // Answers from the row, so the result does not depend on the machine's environment. An
        // absent name gives null and a name set to nothing gives "", which keeps the two cases
        // apart. The pointer stays valid because the row owns the string.
        const auto getenv = [&](const char* name) -> const char* {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        };
        // Vectors compare element by element, so the order of the search is checked too: the
        // working folder, the environment's places, the prefix.
        std::vector<std::filesystem::path> expected{"table.txt"};
        expected.insert(expected.end(), c.places.begin(), c.places.end());
        expected.emplace_back("/opt/t/share/tasquelo/table.txt");
        EXPECT_EQ(TableSearchPath(getenv, "/opt/t/share"), expected) << c.name;

        // The prefix's folder is not repeated when a data folder names it.
        expected.pop_back();
        // Taking the parent twice strips table.txt and then tasquelo:
        // /usr/share/tasquelo/table.txt gives /usr/share. This needs at least one place in every
        // row.
        const auto lastFolder = std::filesystem::path(c.places.back()).parent_path().parent_path();
        EXPECT_EQ(TableSearchPath(getenv, lastFolder), expected) << c.name;
    }
}

TEST(TableSearchPath, TheHintNamesAFewPlacesAndCountsTheRest)
{
    const auto folders = [](int count) {
        // The count includes table.txt, so the loop starts at 1 and 7 places end at /d6.
        std::vector<std::filesystem::path> places{"table.txt"};
        for (int i = 1; i < count; ++i)
            places.emplace_back("/d" + std::to_string(i));
        return places;
    };
    // Six places are the most that are named, so 10000 leave 9994; 7 leave one, which takes the
    // singular.
    const struct {
        int places;
        std::string hint;
    } cases[] = {
        {1, "no table found in table.txt; name one with --table"},
        {6, "no table found in table.txt, /d1, /d2, /d3, /d4, /d5; name one with --table"},
        {7, "no table found in table.txt, /d1, /d2, /d3, /d4, /d5 and 1 more place; name one with --table"},
        {10000, "no table found in table.txt, /d1, /d2, /d3, /d4, /d5 and 9994 more places; name one with --table"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NoTableFoundHint(folders(c.places)), c.hint) << c.places;
}
