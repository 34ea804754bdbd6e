// tasquelo-readings with standard streams that are closed, full or a terminal,
// and with less memory than a line needs.

#include "tests/cli/ReaderUnderTest.h"
#include "tests/cli/RunProgram.h"

#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <unistd.h>

using namespace tasquelo::test;

namespace {

// A file of `size` bytes that holds `start` and then only zero bytes, which
// take no room on disk.
void WriteSparse(const std::string& path, const std::string& start, off_t size)
{
    WriteBytes(path, start);
    if (::truncate(path.c_str(), size) != 0)
        throw std::runtime_error("cannot grow " + path);
}

} // namespace

TEST(ReadingsStreams, AClosedStandardStreamIsAnError)
{
    const struct {
        const char* name;
        bool closeInput;
        bool closeOutput;
        std::vector<std::string> files;
        std::string message;
    } cases[] = {
        {"closed input, output to a file",
         true,
         false,
         {"-", "out.txt"},
         "cannot read standard input: Bad file descriptor"},
        {"closed input and output", true, true, {}, "cannot read standard input: Bad file descriptor"},
        {"closed output", false, true, {"in.txt"}, "cannot write standard output: Bad file descriptor"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        WriteBytes(folder.Path("in.txt"), "ola");
        RunSettings settings;
        settings.folder = folder.Root();
        settings.closeInput = c.closeInput;
        settings.closeOutput = c.closeOutput;
        std::vector<std::string> args{"--table", Table};
        args.insert(args.end(), c.files.begin(), c.files.end());

        const ProgramRun run = RunProgram(Program, args, settings);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "tasquelo-readings: " + c.message + "\n");
        // Above all, the output's temporary file was not read as the input.
        EXPECT_EQ(folder.Entries(), std::vector<std::string>{"in.txt"});
    }
}

TEST(ReadingsStreams, HelpVersionAndCheckFailWhenTheirOutputIsLost)
{
    // The check's verdict above all: a script that reads the count of rules
    // must not take a lost line for success.
    const std::vector<std::string> commands[] = {{"--help"}, {"--version"}, {"--check", Table}};
    const struct {
        const char* name;
        bool closeOutput;
        std::optional<std::string> outputPath;
        std::string reason;
    } outputs[] = {
        {"a full disk", false, "/dev/full", "No space left on device"},
        {"closed", true, std::nullopt, "Bad file descriptor"},
    };
    for (const auto& args : commands) {
        for (const auto& output : outputs) {
            SCOPED_TRACE(args.front() + " with standard output " + output.name);
            RunSettings settings;
            settings.closeOutput = output.closeOutput;
            settings.outputPath = output.outputPath;
            const ProgramRun run = RunProgram(Program, args, settings);
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.err, "tasquelo-readings: cannot write standard output: " + output.reason + "\n");
        }
    }
}

TEST(ReadingsStreams, OneCtrlDAtTheStartOfALineEndsTerminalInput)
{
    ScratchFolder folder;
    const std::string output = folder.Path("out.txt");
    RunningProgram run(Program, {"--table", Table, "-", output}, RunningProgram::Input::Terminal);
    // A line, then Ctrl+D on the next one, as typed.
    run.Type("ola\n\x04");
    if (!run.EndsWithin(30)) {
        run.Type("\x04");
        run.EndsWithin(30);
        FAIL() << "the input went on after one Ctrl+D";
    }
    EXPECT_EQ(run.Status(), 0);
    EXPECT_EQ(ReadBytes(output), Ola);
}

TEST(ReadingsStreams, ALineTooLongForTheMemoryFailsCleanly)
{
    if (BuiltWithAddressSanitizer())
        GTEST_SKIP() << "the sanitizer's own reservations exceed any address-space limit";
    ScratchFolder folder;
    const std::string input = folder.Path("in.txt");
    const std::string output = folder.Path("out.txt");
    // One line of 4 GB, far more than the program may take.
    WriteSparse(input, "ola ", off_t{4} << 30);
    WriteBytes(output, "old bytes");
    RunSettings limited;
    limited.memoryLimit = 256ul << 20;

    const ProgramRun run = RunProgram(Program, {"--table", Table, input, output}, limited);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tasquelo-readings: Cannot allocate memory\n");
    EXPECT_EQ(ReadBytes(output), "old bytes");
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"in.txt", "out.txt"}));
}
