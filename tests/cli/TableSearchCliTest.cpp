// Which table tasquelo-readings uses when none is named, and how its table
// messages name the file: the search through the current folder, the user's
// configuration and the shared data folders, with real folders and a real
// environment.

#include "tests/cli/IsolatedReader.h"
#include "tests/cli/ReaderUnderTest.h"
#include "tests/cli/RunProgram.h"

#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace tasquelo::test;

namespace {

// A table that reads "o" as `reading`, so that the output tells which table
// was used.
std::string TableReadingOAs(const std::string& reading)
{
    return Mark + "o\t" + reading + "\t1\n";
}

void PutTable(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteBytes(path, bytes);
}

// Undoes a chmod of a folder the scratch folder must be able to empty.
struct FolderModeRestored {
    std::string path;
    ~FolderModeRestored() { ::chmod(path.c_str(), 0755); }
};

} // namespace

TEST(TableSearch, UsesTheFirstTableFoundInOrder)
{
    // Where each table goes, relative to the scratch folder; the program runs
    // in work/, with HOME at home/.
    const std::map<std::string, std::string> places = {
        {"current", "work/table.txt"},
        {"config", "config/tasquelo/table.txt"},
        {"home", "home/.config/tasquelo/table.txt"},
        {"relative config", "work/config/tasquelo/table.txt"},
        {"data1", "data1/tasquelo/table.txt"},
        {"data2", "data2/tasquelo/table.txt"},
        {"relative data", "work/data/tasquelo/table.txt"},
    };
    const struct {
        const char* name;
        std::vector<std::string> tables;
        std::optional<std::string> configHome; // XDG_CONFIG_HOME, from the scratch folder when it starts with '@'
        std::string dataDirs;                  // XDG_DATA_DIRS, '@' standing for the scratch folder
        std::string used;
    } cases[] = {
        {"the current folder comes first", {"current", "config", "home", "data1"}, "@/config", "@/data1", "current"},
        {"then XDG_CONFIG_HOME", {"config", "home", "data1"}, "@/config", "@/data1", "config"},
        {"~/.config when XDG_CONFIG_HOME is not set", {"config", "home", "data1"}, std::nullopt, "@/data1", "home"},
        {"~/.config when XDG_CONFIG_HOME is empty", {"home", "data1"}, "", "@/data1", "home"},
        {"a relative XDG_CONFIG_HOME is ignored", {"relative config", "home"}, "config", "@/data1", "home"},
        {"then the data folders in their order", {"data1", "data2"}, std::nullopt, "@/data1:@/data2", "data1"},
        {"a later data folder", {"data2"}, std::nullopt, "@/data1:@/data2", "data2"},
        {"empty and relative data folders are ignored",
         {"relative data", "data2"},
         std::nullopt,
         "data::@/data2",
         "data2"},
    };
    for (const auto& c : cases) {
        ScratchFolder root;
        const auto expand = [&](std::string value) {
            for (std::size_t at; (at = value.find('@')) != std::string::npos;)
                value.replace(at, 1, root.Root());
            return value;
        };
        std::filesystem::create_directory(root.Path("work"));
        for (const std::string& table : c.tables)
            PutTable(root.Path(places.at(table)), TableReadingOAs(table));

        RunSettings settings;
        settings.folder = root.Path("work");
        settings.input = "o";
        settings.environment = {{"HOME", root.Path("home")},
                                {"XDG_CONFIG_HOME", c.configHome ? std::optional(expand(*c.configHome)) : std::nullopt},
                                {"XDG_DATA_DIRS", expand(c.dataDirs)}};
        const ProgramRun run = RunIsolatedReader(Program, {}, settings);
        EXPECT_EQ(run.status, 0) << c.name << ": " << run.err;
        EXPECT_EQ(run.out, Mark + "o\r\n" + c.used + "\r\n") << c.name;

        // The check reads the same table, and says which.
        const std::string path = c.used == "current" ? "table.txt" : root.Path(places.at(c.used));
        const ProgramRun check = RunIsolatedReader(Program, {"--check"}, settings);
        EXPECT_EQ(check.status, 0) << c.name << ": " << check.err;
        EXPECT_EQ(check.out, path + ": 1 rule, no warnings\n") << c.name;
    }
}

TEST(TableSearch, ABrokenTableIsReportedNotPassedOver)
{
    ScratchFolder root;
    PutTable(root.Path("work/table.txt"), "o\tX\t1\n"); // no byte-order mark
    PutTable(root.Path("home/.config/tasquelo/table.txt"), TableReadingOAs("home"));
    RunSettings settings;
    settings.folder = root.Path("work");
    settings.input = "o";
    settings.environment = {{"HOME", root.Path("home")}};
    const ProgramRun run = RunIsolatedReader(Program, {}, settings);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tasquelo-readings: Table file format error: table.txt: line 1: no byte-order mark\n");
    EXPECT_EQ(run.out, "");
}

TEST(TableSearch, APlaceThatCannotBeExaminedIsReportedNotPassedOver)
{
    // A table in a folder the user may not search may well be there: using
    // the next one would read with rules the user never chose. A loop of
    // links cannot be examined either, and needs no other user.
    const struct {
        const char* name;
        std::string locked; // a folder made unsearchable, holding a table; none for the loop
        std::string place;  // the place the messages name, '@' standing for the scratch folder
        std::string reason;
    } cases[] = {
        {"a loop of links in the current folder", "", "table.txt", "Too many levels of symbolic links"},
        {"the user's folder", "config/tasquelo", "@/config/tasquelo/table.txt", "Permission denied"},
        {"a data folder", "data1/tasquelo", "@/data1/tasquelo/table.txt", "Permission denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder root;
        if (!c.locked.empty() && ::geteuid() != 0 && root.PermissionBitsAreIgnored()) {
            std::cout << "skipped: this user searches any folder whatever its permission bits\n";
            continue;
        }
        GiveToRunner(root.Root());
        std::filesystem::create_directory(root.Path("work"));
        PutTable(root.Path("data2/tasquelo/table.txt"), TableReadingOAs("data2"));
        if (c.locked.empty()) {
            std::filesystem::create_symlink("table.txt", root.Path("work/table.txt"));
        } else {
            PutTable(root.Path(c.locked + "/table.txt"), TableReadingOAs("locked"));
            ::chmod(root.Path(c.locked).c_str(), 0);
        }
        const FolderModeRestored restored{c.locked.empty() ? root.Path("work") : root.Path(c.locked)};
        std::string place = c.place;
        if (place.starts_with('@'))
            place.replace(0, 1, root.Root());

        RunSettings settings;
        settings.folder = root.Path("work");
        settings.input = "o";
        settings.unprivileged = true;
        settings.environment = {{"HOME", root.Path("home")},
                                {"XDG_CONFIG_HOME", root.Path("config")},
                                {"XDG_DATA_DIRS", root.Path("data1") + ":" + root.Path("data2")}};
        const ProgramRun run = RunIsolatedReader(Program, {}, settings);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "tasquelo-readings: Table file access error: " + place + ": " + c.reason + "\n");
        EXPECT_EQ(run.out, "");

        const ProgramRun check = RunIsolatedReader(Program, {"--check"}, settings);
        EXPECT_EQ(check.status, 1);
        EXPECT_EQ(check.err, place + ": Table file access error: " + c.reason + "\n");
        EXPECT_EQ(check.out, "");
    }
}

TEST(TableSearch, TheHintNamesAFewOfManyPlaces)
{
    // Ten thousand shared data folders, none with a table.
    std::string dataDirs = "/d0";
    for (int i = 1; i < 10000; ++i)
        dataDirs += ":/d" + std::to_string(i);
    ScratchFolder folder;
    RunSettings settings;
    settings.folder = folder.Root();
    settings.input = "o";
    settings.environment = {{"XDG_DATA_DIRS", dataDirs}};

    const ProgramRun run = RunIsolatedReader(Program, {}, settings);
    EXPECT_EQ(run.status, 1);
    const std::string hint = "tasquelo-readings: no table found in table.txt, ";
    const std::string missing = "tasquelo-readings: Table file access error: table.txt: No such file or directory\n";
    EXPECT_TRUE(run.err.starts_with(missing + hint)) << run.err.substr(0, 500);
    EXPECT_NE(run.err.find("/d0/tasquelo/table.txt"), std::string::npos) << run.err.substr(0, 500);
    EXPECT_TRUE(run.err.ends_with(" more places; name one with --table\n")) << run.err.substr(0, 500);
    EXPECT_LT(run.err.size(), 1000u);
}

TEST(TableSearch, FindsTheTableInstalledBesideTheProgram)
{
    // The program installed as PREFIX/bin/tasquelo-readings finds
    // PREFIX/share/tasquelo/table.txt, after the data folders.
    ScratchFolder root;
    const std::string program = root.Path("prefix/bin/tasquelo-readings");
    std::filesystem::create_directories(root.Path("prefix/bin"));
    std::filesystem::copy_file(Program, program);
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    PutTable(root.Path("prefix/share/tasquelo/table.txt"), TableReadingOAs("prefix"));
    std::filesystem::create_directory(root.Path("work"));

    RunSettings settings;
    settings.folder = root.Path("work");
    settings.input = "o";
    const ProgramRun installed = RunIsolatedReader(program, {}, settings);
    EXPECT_EQ(installed.status, 0) << installed.err;
    EXPECT_EQ(installed.out, Mark + "o\r\nprefix\r\n");

    PutTable(root.Path("data/tasquelo/table.txt"), TableReadingOAs("data"));
    settings.environment = {{"XDG_DATA_DIRS", root.Path("data")}};
    const ProgramRun shared = RunIsolatedReader(program, {}, settings);
    EXPECT_EQ(shared.out, Mark + "o\r\ndata\r\n") << shared.err;
}

TEST(TableSearch, CheckPutsEveryFaultAfterThePathOfTheCheckedTable)
{
    // Faults of a table that is not table.txt must not read as if they were
    // in table.txt.
    ScratchFolder folder;
    PutTable(folder.Path("rules/mine.txt"), Mark + "c\tク\t1\nca\tカ\t2\nQu\tク\t2\n");
    PutTable(folder.Path("rules/broken.txt"), Mark + "a\tア\t1\nb\tブ\n");
    RunSettings settings;
    settings.folder = folder.Root();

    const ProgramRun warned = RunIsolatedReader(Program, {"--check", "rules/mine.txt"}, settings);
    EXPECT_EQ(warned.status, 0);
    EXPECT_EQ(warned.out, "rules/mine.txt: 3 rules, 2 warnings\n");
    EXPECT_EQ(warned.err, "rules/mine.txt: line 2: never matches: the pattern 'c' on line 1 matches first\n"
                          "rules/mine.txt: line 3: upper-case 'Q' in the pattern 'Qu': lines are lower-cased "
                          "before reading, so it never matches\n");

    const struct {
        std::string table;
        std::string err;
    } failures[] = {
        {"rules/broken.txt", "rules/broken.txt: Invalid content in table.txt: line 2: no second TAB\n"},
        {"rules/none.txt", "rules/none.txt: Table file access error: No such file or directory\n"},
    };
    for (const auto& f : failures) {
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"--check", f.table}, {"--check", "--strict", "--table", f.table}}) {
            const ProgramRun run = RunIsolatedReader(Program, args, settings);
            EXPECT_EQ(run.status, 1) << f.table;
            EXPECT_EQ(run.out, "") << f.table;
            EXPECT_EQ(run.err, f.err);
        }
    }
}
