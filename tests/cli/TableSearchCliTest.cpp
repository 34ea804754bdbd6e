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
#include <map>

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
