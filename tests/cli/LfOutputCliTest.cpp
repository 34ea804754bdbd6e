// tasquelo-readings --lf: the same lines as the editor's bytes, with LF line
// ends and no byte-order mark, for pipelines and other tools.

#include "tests/cli/IsolatedReader.h"
#include "tests/cli/ReaderUnderTest.h"
#include "tests/cli/RunProgram.h"

#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

using namespace tasquelo::test;

namespace {

ProgramRun Readings(const std::vector<std::string>& args, const std::string& input = "")
{
    RunSettings settings;
    settings.input = input;
    return RunIsolatedReader(Program, args, settings);
}

// The editor's bytes as --lf should give them.
std::string AsLf(std::string bytes)
{
    EXPECT_TRUE(bytes.starts_with(Mark));
    bytes.erase(0, Mark.size());
    std::string lf;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes.compare(i, 2, "\r\n") != 0)
            lf += bytes[i];
    }
    return lf;
}

} // namespace

TEST(LfOutput, SameLinesWithLfEndsAndNoMark)
{
    const std::string table = Fixtures + "/table.txt";
    const struct {
        const char* name;
        std::string input;
        std::string output;
    } cases[] = {
        {"every kind of line end becomes LF", Mark + "ola\r\nb\rc\n",
         "ola\n\xE3\x82\xAA\xE3\x83\xA9\nb\nb\nc\n\xE3\x82\xAF\n\n"},
        {"empty input: one empty line", "", "\n"},
        {"invalid UTF-8 is kept",
         "\xFF"
         "a",
         "\xFF"
         "a\n\xFF\xE3\x82\xA2\n"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = Readings({"--lf", "--table", table}, c.input);
        EXPECT_EQ(run.status, 0) << c.name << ": " << run.err;
        EXPECT_EQ(run.out, c.output) << c.name;
    }

    // To a file too; and the default stays the editor's bytes.
    ScratchFolder folder;
    const ProgramRun toFile = Readings({"--table", table, "--lf", Fixtures + "/llama.txt", folder.Path("out.txt")});
    EXPECT_EQ(toFile.status, 0) << toFile.err;
    const std::string expected = ReadBytes(Fixtures + "/llama.expected.txt").value_or("");
    EXPECT_EQ(ReadBytes(folder.Path("out.txt")), AsLf(expected));
    const ProgramRun editorBytes = Readings({"--table", table, Fixtures + "/llama.txt"});
    EXPECT_EQ(editorBytes.out, expected);
}

TEST(LfOutput, LongTextCutIntoPiecesAnywhere)
{
    // Far more than one piece of output, with lines of every length, so that
    // CR LF pairs fall across the pieces' edges.
    std::string input;
    for (int i = 0; input.size() < 400000; ++i)
        input += std::string(static_cast<std::size_t>(i % 97), 'a') + "ola" + (i % 3 == 0 ? "\r" : "\r\n");
    const std::string table = Fixtures + "/table.txt";
    const ProgramRun editorBytes = Readings({"--table", table}, input);
    const ProgramRun lf = Readings({"--table", table, "--lf"}, input);
    ASSERT_EQ(editorBytes.status, 0) << editorBytes.err;
    ASSERT_EQ(lf.status, 0) << lf.err;
    EXPECT_GT(lf.out.size(), 800000u);
    EXPECT_TRUE(lf.out == AsLf(editorBytes.out)); // not printed: a megabyte each
}

TEST(LfOutput, DoesNotGoWithCheck)
{
    const ProgramRun run = Readings({"--check", "--lf", Fixtures + "/table.txt"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("--lf"), std::string::npos) << run.err;
}
