// tasquelo-readings run as a user runs it: real files, standard streams, exit
// statuses.

#include "tests/cli/IsolatedReader.h"
#include "tests/cli/ReaderUnderTest.h"
#include "tests/cli/RunProgram.h"

#include "support/LineEndingCases.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sys/stat.h>

using namespace tasquelo::test;

namespace {

ProgramRun Readings(const std::vector<std::string>& args, RunSettings settings = {})
{
    return RunIsolatedReader(Program, args, settings);
}

ProgramRun RunOnStandardInput(const std::string& input)
{
    RunSettings settings;
    settings.input = input;
    return Readings({"--table", Table}, settings);
}

} // namespace

TEST(ReadingsCli, WritesTheDocumentTheEditorWouldSave)
{
    ScratchFolder folder;
    const std::string output = folder.Path("out.txt");
    const ProgramRun run = Readings({"--table", Table, Fixtures + "/llama.txt", output});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(ReadBytes(output), ReadBytes(Fixtures + "/llama.expected.txt"));
    // Nothing but the output is left in its folder.
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"out.txt"});
}

TEST(ReadingsCli, OutputMayBeTheInputItself)
{
    // The input is read to its end before the output replaces it.
    ScratchFolder folder;
    const std::string document = folder.Path("llama.txt");
    WriteBytes(document, *ReadBytes(Fixtures + "/llama.txt"));
    const ProgramRun run = Readings({"--table", Table, document, document});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadBytes(document), ReadBytes(Fixtures + "/llama.expected.txt"));
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"llama.txt"});
}

TEST(ReadingsCli, OpensTheInputLikeTheEditor)
{
    // The readings of the cases' lines with the fixture table, which has
    // rules for o, la, a and c and none for b, d or x: bytes no rule takes
    // are written as they are.
    const std::map<std::string, std::string> readingOf = {
        {"ola", "\xE3\x82\xAA\xE3\x83\xA9"},
        {"la", "\xE3\x83\xA9"},
        {"o", "\xE3\x82\xAA"},
        {"a", "\xE3\x82\xA2"},
        {"b", "b"},
        {"c", "\xE3\x82\xAF"},
        {"d", "d"},
        {"x", "x"},
        {Mark + "o", Mark + "\xE3\x82\xAA"},
        {"\xEF\xBB"
         "a",
         "\xEF\xBB\xE3\x82\xA2"},
        {"\xFF"
         "a\xC3",
         "\xFF\xE3\x82\xA2\xC3"},
        {"\x83\x7A\x83\x93", "\x83\x7A\x83\x93"},
        {std::string("a\0b", 3), std::string("\xE3\x82\xA2\0b", 5)},
    };
    for (const LineEndingCase& c : LineEndingCases()) {
        // The document the editor would save after the reading command: the
        // mark, then every line of the opened text (an empty file opens as one
        // empty line) with its reading under it when it is not empty. A text
        // of two or more lines ends with a line break, after which the command
        // adds an empty line.
        std::vector<std::string> lines = c.lines;
        if (!lines.empty() && lines.front().starts_with(Mark))
            lines.front().erase(0, Mark.size());
        std::string expected = Mark;
        for (const std::string& line : lines.empty() ? std::vector<std::string>{""} : lines) {
            expected += line + "\r\n";
            if (line.empty())
                continue;
            const auto reading = readingOf.find(line);
            if (reading == readingOf.end()) {
                ADD_FAILURE() << c.name << ": no reading given for " << testing::PrintToString(line);
                continue;
            }
            expected += reading->second + "\r\n";
        }
        if (lines.size() > 1)
            expected += "\r\n";

        const ProgramRun run = RunOnStandardInput(c.bytes);
        EXPECT_EQ(run.status, 0) << c.name << ": " << run.err;
        EXPECT_EQ(run.out, expected) << c.name;
    }
}

TEST(ReadingsCli, DashAndDefaultTableInTheCurrentFolder)
{
    ScratchFolder folder;
    WriteBytes(folder.Path("table.txt"), *ReadBytes(Table));
    RunSettings settings;
    settings.folder = folder.Root();
    settings.input = "ola";
    const std::string expected = Mark + "ola\r\n\xE3\x82\xAA\xE3\x83\xA9\r\n";

    for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"-"}, {"-", "-"}}) {
        const ProgramRun run = Readings(args, settings);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, expected);
    }
    // --table=PATH names another table; a relative INPUT is read from the
    // current folder.
    WriteBytes(folder.Path("other.txt"), Mark + "o\tO\t1\n");
    WriteBytes(folder.Path("in.txt"), "ola");
    const ProgramRun other = Readings({"--table=other.txt", "in.txt"}, settings);
    EXPECT_EQ(other.status, 0) << other.err;
    EXPECT_EQ(other.out, Mark + "ola\r\nOla\r\n");
}

TEST(ReadingsCli, TableFailurePrintsTheLoadersMessageAndWritesNothing)
{
    // The loader's message word for word, then the file and what is wrong.
    const struct {
        const char* name;
        std::optional<std::string> table; // absent: no table.txt at all
        std::string message;
    } cases[] = {
        {"missing table", std::nullopt, "Table file access error: table.txt: No such file or directory"},
        {"no mark", "a\tA\t1\n", "Table file format error: table.txt: line 1: no byte-order mark"},
        {"301 lines",
         [] {
             std::string table = Mark;
             for (int i = 0; i < 301; ++i)
                 table += "a\tA\t1\n";
             return table;
         }(),
         "Too much elements on table.txt: table.txt: line 301: more than 300 rules"},
        {"one TAB", Mark + "a\tA\n", "Invalid content in table.txt: table.txt: line 1: no second TAB"},
        {"advance 0", Mark + "a\tA\t65536\n",
         "Invalid content in table.txt: table.txt: line 1: the advance '65536' is 0 as a 16-bit number"},
    };
    for (const auto& c : cases) {
        ScratchFolder folder;
        if (c.table)
            WriteBytes(folder.Path("table.txt"), *c.table);
        WriteBytes(folder.Path("in.txt"), "ola");
        WriteBytes(folder.Path("out.txt"), "old bytes");
        RunSettings settings;
        settings.folder = folder.Root();
        settings.input = "ola";

        // A missing table also says where it was looked for.
        const auto expectMessage = [&](const std::string& err) {
            const std::string first = "tasquelo-readings: " + c.message + "\n";
            EXPECT_EQ(err.substr(0, first.size()), first) << c.name;
            if (c.table) {
                EXPECT_EQ(err, first) << c.name;
            } else {
                EXPECT_TRUE(err.substr(first.size())
                                .starts_with("tasquelo-readings: no table found in table.txt, " + Nowhere()
                                             + "/.config/tasquelo/table.txt, "))
                    << err;
                EXPECT_TRUE(err.ends_with("; name one with --table\n")) << err;
            }
        };

        const ProgramRun toFile = Readings({"in.txt", "out.txt"}, settings);
        EXPECT_EQ(toFile.status, 1) << c.name;
        expectMessage(toFile.err);
        EXPECT_EQ(ReadBytes(folder.Path("out.txt")), "old bytes") << c.name;

        const ProgramRun toStandardOutput = Readings({}, settings);
        EXPECT_EQ(toStandardOutput.status, 1) << c.name;
        expectMessage(toStandardOutput.err);
        EXPECT_EQ(toStandardOutput.out, "") << c.name;
    }

    // A table named on the command line is the one the message names.
    ScratchFolder folder;
    const ProgramRun named = Readings({"--table", folder.Path("rules.txt"), "-"});
    EXPECT_EQ(named.status, 1);
    EXPECT_EQ(named.err, "tasquelo-readings: Table file access error: " + folder.Path("rules.txt")
                             + ": No such file or directory\n");
}

TEST(ReadingsCli, UnreadableInputFailsWithoutWriting)
{
    ScratchFolder folder;
    // The file as the user named it, and the system's reason.
    const struct {
        std::string input;
        std::string reason;
    } cases[] = {
        {folder.Path("missing.txt"), "No such file or directory"},
        {folder.Root(), "Is a directory"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = Readings({"--table", Table, c.input, folder.Path("out.txt")});
        EXPECT_EQ(run.status, 1) << c.input;
        EXPECT_EQ(run.err, "tasquelo-readings: cannot read " + c.input + ": " + c.reason + "\n");
        EXPECT_FALSE(std::filesystem::exists(folder.Path("out.txt"))) << c.input;
        // A folder opens and fails at its first read: standard output has not
        // had the mark by then either.
        const ProgramRun toStandardOutput = Readings({"--table", Table, c.input});
        EXPECT_EQ(toStandardOutput.status, 1) << c.input;
        EXPECT_EQ(toStandardOutput.out, "") << c.input;
    }
}

TEST(ReadingsCli, UnwritableOutputFailsAndLeavesNoTrace)
{
    ScratchFolder folder;
    WriteBytes(folder.Path("in.txt"), "ola");
    std::filesystem::create_directory(folder.Path("folder"));

    // A path inside a folder that does not exist, and a path that is a folder.
    const struct {
        std::string output;
        std::string message;
    } cases[] = {
        {folder.Path("nowhere/out.txt"),
         "cannot create a file in " + folder.Path("nowhere") + ": No such file or directory"},
        {folder.Path("folder"), "cannot write " + folder.Path("folder") + ": Is a directory"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = Readings({"--table", Table, folder.Path("in.txt"), c.output});
        EXPECT_EQ(run.status, 1) << c.output;
        EXPECT_EQ(run.err, "tasquelo-readings: " + c.message + "\n");
        EXPECT_EQ(run.out, "");
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path("folder")));
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path("folder")));
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"folder", "in.txt"}));

    // Standard output that cannot take the bytes.
    RunSettings full;
    full.input = "ola";
    full.outputPath = "/dev/full";
    const ProgramRun run = Readings({"--table", Table}, full);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("standard output"), std::string::npos) << run.err;
}

TEST(ReadingsCli, OutputIsReplacedWholeOrNotAtAll)
{
    ScratchFolder folder;
    // About 1 MB of output, far beyond the file size the program may write.
    std::string input;
    while (input.size() < 300000)
        input += "Canci\xC3\xB3n de la llama\r\n";
    WriteBytes(folder.Path("in.txt"), input);
    WriteBytes(folder.Path("out.txt"), "old bytes");
    ::chmod(folder.Path("out.txt").c_str(), 0640);

    RunSettings limited;
    limited.fileSizeLimit = 64 * 1024;
    const ProgramRun cut = Readings({"--table", Table, folder.Path("in.txt"), folder.Path("out.txt")}, limited);
    EXPECT_EQ(cut.status, 1);
    EXPECT_NE(cut.err.find("out.txt"), std::string::npos) << cut.err;
    EXPECT_EQ(ReadBytes(folder.Path("out.txt")), "old bytes");
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"in.txt", "out.txt"}));

    // Without the limit it is replaced, and keeps its permissions.
    const ProgramRun whole = Readings({"--table", Table, folder.Path("in.txt"), folder.Path("out.txt")});
    EXPECT_EQ(whole.status, 0) << whole.err;
    const std::string written = ReadBytes(folder.Path("out.txt")).value_or("");
    EXPECT_TRUE(written.starts_with(Mark + "Canci\xC3\xB3n de la llama\r\n"));
    EXPECT_GT(written.size(), 2 * input.size());
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"in.txt", "out.txt"}));
    struct stat info {};
    ASSERT_EQ(::stat(folder.Path("out.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(ReadingsCli, HelpVersionAndBadUsage)
{
    const ProgramRun help = Readings({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: tasquelo-readings [--table PATH] [--lf] [INPUT [OUTPUT]]\n")) << help.out;
    // It says where the table is looked for.
    for (const char* place :
         {"./table.txt", "~/.config/tasquelo/table.txt", "$XDG_DATA_DIRS", "/usr/local/share:/usr/share"})
        EXPECT_NE(help.out.find(place), std::string::npos) << place;
    EXPECT_EQ(help.err, "");

    const ProgramRun version = Readings({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "tasquelo-readings " TASQUELO_VERSION "\n");

    ScratchFolder folder;
    WriteBytes(folder.Path("in.txt"), "ola");
    for (const std::vector<std::string>& args : {
             std::vector<std::string>{"--bogus", "in.txt", "out.txt"},
             {"-x", "in.txt", "out.txt"},
             {"in.txt", "out.txt", "third.txt"},
             {"in.txt", "out.txt", "--table"},
         }) {
        RunSettings settings;
        settings.folder = folder.Root();
        const ProgramRun run = Readings(args, settings);
        EXPECT_EQ(run.status, 2) << args.front();
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("--help"), std::string::npos) << run.err;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Path("out.txt")));
}
