// The table file as tasquelo-readings opens it, for reading and for --check:
// only a regular file is a table, and what is not one fails at once.

#include "tests/cli/ReaderUnderTest.h"
#include "tests/cli/RunProgram.h"

#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

using namespace tasquelo::test;

TEST(ReadingsTableFile, WhatIsNotARegularFileFailsAtOnceWithItsReason)
{
    ScratchFolder folder;
    ASSERT_EQ(::mkfifo(folder.Path("fifo.txt").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", folder.Path("zero.txt").c_str()), 0);
    std::filesystem::create_directory(folder.Path("folder.txt"));
    WriteBytes(folder.Path("in.txt"), "ola");
    const struct {
        std::string table;
        std::string reason;
    } cases[] = {
        {"/dev/zero", "not a regular file"}, {"zero.txt", "not a regular file"}, // a link to it
        {"fifo.txt", "not a regular file"},                                      // nobody writes to it
        {"folder.txt", "Is a directory"},    {"missing.txt", "No such file or directory"},
    };
    RunSettings settings;
    settings.folder = folder.Root();
    // Should the table be read without end, the run fails instead of taking
    // the machine's memory.
    if (!BuiltWithAddressSanitizer())
        settings.memoryLimit = 1ul << 30;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        const ProgramRun reading = RunProgram(Program, {"--table", c.table, "in.txt", "out.txt"}, settings);
        EXPECT_EQ(reading.status, 1);
        EXPECT_EQ(reading.err, "tasquelo-readings: Table file access error: " + c.table + ": " + c.reason + "\n");
        EXPECT_FALSE(std::filesystem::exists(folder.Path("out.txt")));

        const ProgramRun check = RunProgram(Program, {"--check", c.table}, settings);
        EXPECT_EQ(check.status, 1);
        EXPECT_EQ(check.out, "");
        EXPECT_EQ(check.err, c.table + ": Table file access error: " + c.reason + "\n");
    }
    // The default table.txt is opened the same way.
    ASSERT_EQ(::symlink("/dev/zero", folder.Path("table.txt").c_str()), 0);
    const ProgramRun byDefault = RunProgram(Program, {"in.txt"}, settings);
    EXPECT_EQ(byDefault.status, 1);
    EXPECT_EQ(byDefault.err, "tasquelo-readings: Table file access error: table.txt: not a regular file\n");
}

TEST(ReadingsTableFile, ATableTooBigForTheMemoryIsAnAccessError)
{
    if (BuiltWithAddressSanitizer())
        GTEST_SKIP() << "the sanitizer's own reservations exceed any address-space limit";
    ScratchFolder folder;
    // A regular file whose first line goes on for 4 GB of zero bytes.
    const std::string table = folder.Path("table.txt");
    WriteBytes(table, Mark + "a\t\xE3\x82\xA2\t");
    ASSERT_EQ(::truncate(table.c_str(), off_t{4} << 30), 0);
    RunSettings limited;
    limited.memoryLimit = 256ul << 20;
    limited.input = "ola";

    const ProgramRun run = RunProgram(Program, {"--table", table}, limited);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tasquelo-readings: Table file access error: " + table + ": Cannot allocate memory\n");
    EXPECT_EQ(run.out, "");
}
