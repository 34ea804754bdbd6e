// Where tasquelo-readings puts its OUTPUT: what it replaces, what it writes in
// place, what it refuses, and that it leaves nothing behind.

#include "tests/cli/ReaderUnderTest.h"
#include "tests/cli/RunProgram.h"

#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace tasquelo::test;

namespace {

// tasquelo-readings reading "ola" from standard input into `output`.
ProgramRun ReadOla(const std::string& output, RunSettings settings = {})
{
    settings.input = "ola";
    return RunProgram(Program, {"--table", Table, "-", output}, settings);
}

struct stat Status(const std::string& path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        ADD_FAILURE() << "no " << path;
    return info;
}

std::string LinkTarget(const std::string& path)
{
    std::error_code error;
    return std::filesystem::read_symlink(path, error).string();
}

// Undoes a chmod of a folder the scratch folder must be able to empty.
struct FolderModeRestored {
    std::string path;
    ~FolderModeRestored() { ::chmod(path.c_str(), 0755); }
};

} // namespace

TEST(ReadingsOutput, ASymbolicLinkIsFollowedAndStaysALink)
{
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> links; // link, what it holds
        std::string output;                                     // the link given as OUTPUT
        std::string written;                                    // the file that gets the bytes
    } cases[] = {
        {"beside its target", {{"out.txt", "real.txt"}}, "out.txt", "real.txt"},
        {"a chain of links", {{"out.txt", "second.txt"}, {"second.txt", "real.txt"}}, "out.txt", "real.txt"},
        {"relative to its own folder", {{"sub/out.txt", "../real.txt"}}, "sub/out.txt", "real.txt"},
        {"into another folder", {{"out.txt", "sub/real.txt"}}, "out.txt", "sub/real.txt"},
        {"dangling: the target is created", {{"out.txt", "sub/new.txt"}}, "out.txt", "sub/new.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        std::filesystem::create_directory(folder.Path("sub"));
        WriteBytes(folder.Path("real.txt"), "old bytes");
        WriteBytes(folder.Path("sub/real.txt"), "old bytes");
        for (const auto& [link, target] : c.links)
            ASSERT_EQ(::symlink(target.c_str(), folder.Path(link).c_str()), 0);

        const ProgramRun run = ReadOla(folder.Path(c.output));
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(ReadBytes(folder.Path(c.written)), Ola);
        for (const auto& [link, target] : c.links)
            EXPECT_EQ(LinkTarget(folder.Path(link)), target) << link;
        // No temporary file is left beside the target.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Root()))
            EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
    }
}

TEST(ReadingsOutput, ADeviceOrAFifoIsWrittenInPlace)
{
    ScratchFolder folder;
    // Its reader is there before the program: it gets what was written to
    // the FIFO, or nothing if a plain file took the FIFO's place.
    ASSERT_EQ(::mkfifo(folder.Path("fifo").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("fifo", folder.Path("link-to-fifo").c_str()), 0);
    for (const std::string name : {"fifo", "link-to-fifo"}) {
        SCOPED_TRACE(name);
        const int reader = ::open(folder.Path("fifo").c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        const ProgramRun run = ReadOla(folder.Path(name));
        EXPECT_EQ(run.status, 0) << run.err;
        std::string got(4096, '\0');
        const ssize_t count = ::read(reader, got.data(), got.size());
        ::close(reader);
        got.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
        EXPECT_EQ(got, Ola);
        EXPECT_TRUE(S_ISFIFO(Status(folder.Path("fifo")).st_mode));
    }
    EXPECT_EQ(LinkTarget(folder.Path("link-to-fifo")), "fifo");
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"fifo", "link-to-fifo"}));

    // A user who may not create files in /dev still writes to /dev/null.
    RunSettings user;
    user.unprivileged = true;
    const ProgramRun toNull = ReadOla("/dev/null", user);
    EXPECT_EQ(toNull.status, 0) << toNull.err;
    EXPECT_TRUE(S_ISCHR(Status("/dev/null").st_mode));
}

TEST(ReadingsOutput, AFileTheUserMayNotWriteIsRefused)
{
    // The folder is the user's, so it would let the file be replaced.
    ScratchFolder folder;
    GiveToRunner(folder.Root());
    const std::string output = folder.Path("out.txt");
    WriteBytes(output, "old bytes");
    GiveToRunner(output);
    ::chmod(output.c_str(), 0444);
    RunSettings user;
    user.unprivileged = true;

    const ProgramRun run = ReadOla(output, user);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tasquelo-readings: cannot write " + output + ": Permission denied\n");
    EXPECT_EQ(ReadBytes(output), "old bytes");
    EXPECT_EQ(Status(output).st_mode & 07777, 0444u);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"out.txt"});
}

TEST(ReadingsOutput, AReplacedFileKeepsOwnerGroupAndPermissions)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    ScratchFolder folder;
    const std::string output = folder.Path("out.txt");
    WriteBytes(output, "old bytes");
    GiveToRunner(output);
    ::chmod(output.c_str(), 0640);
    // A hard link keeps the old content: the replaced file is a new inode.
    ASSERT_EQ(::link(output.c_str(), folder.Path("hard-link.txt").c_str()), 0);

    const ProgramRun run = ReadOla(output);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadBytes(output), Ola);
    const struct stat info = Status(output);
    EXPECT_EQ(info.st_uid, RunnerUid());
    EXPECT_EQ(info.st_gid, RunnerGid());
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadBytes(folder.Path("hard-link.txt")), "old bytes");
}

TEST(ReadingsOutput, AFolderThatTakesNoNewFileGetsItsFileWrittenInPlace)
{
    // A read-only folder of the user's, and (as root) a shared sticky folder
    // where the file is root's but anyone may write it.
    const struct {
        const char* name;
        mode_t folderMode;
        bool fileIsTheUsers;
    } cases[] = {
        {"read-only folder", 0555, true},
        {"sticky shared folder", 01777, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.fileIsTheUsers && ::geteuid() != 0) {
            std::cout << "skipped: only root may make a file of another user's\n";
            continue;
        }
        ScratchFolder scratch;
        GiveToRunner(scratch.Root());
        const std::string folder = scratch.Path("folder");
        std::filesystem::create_directory(folder);
        const std::string output = folder + "/out.txt";
        const std::string document = folder + "/in.txt";
        WriteBytes(output, "old bytes, longer than the new ones will be... and more");
        WriteBytes(document, "ola");
        if (c.fileIsTheUsers) {
            GiveToRunner(folder);
            GiveToRunner(output);
            GiveToRunner(document);
        }
        ::chmod(output.c_str(), 0666);
        ::chmod(document.c_str(), 0666);
        ::chmod(folder.c_str(), c.folderMode);
        const FolderModeRestored restored{folder};
        const ino_t inode = Status(output).st_ino;
        RunSettings user;
        user.unprivileged = true;

        const ProgramRun run = ReadOla(output, user);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(ReadBytes(output), Ola);
        EXPECT_EQ(Status(output).st_ino, inode);

        // The input may be the output here too: it is read to its end first.
        const ProgramRun same = RunProgram(Program, {"--table", Table, document, document}, user);
        EXPECT_EQ(same.status, 0) << same.err;
        EXPECT_EQ(ReadBytes(document), Ola);

        std::vector<std::string> entries;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            entries.push_back(entry.path().filename().string());
        std::sort(entries.begin(), entries.end());
        EXPECT_EQ(entries, (std::vector<std::string>{"in.txt", "out.txt"}));

        // A new file has nowhere to go.
        if (c.folderMode == 0555) {
            const ProgramRun fresh = ReadOla(folder + "/new.txt", user);
            EXPECT_EQ(fresh.status, 1);
            EXPECT_EQ(fresh.err, "tasquelo-readings: cannot create a file in " + folder + ": Permission denied\n");
        }
    }
}

TEST(ReadingsOutput, AnyNameThatFitsTheFolderWorks)
{
    const std::string katakanaA = "\xE3\x82\xA2"; // three bytes
    std::string threeByteName;
    for (int i = 0; i < 85; ++i)
        threeByteName += katakanaA;
    const struct {
        const char* name;
        std::string file;
    } cases[] = {
        {"247 bytes", std::string(247, 'a')},
        {"248 bytes", std::string(248, 'a')},
        {"255 bytes", std::string(255, 'a')},
        {"255 bytes of three-byte characters", threeByteName},
        {"254 bytes, cut inside a character", "b" + threeByteName.substr(3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        const ProgramRun created = ReadOla(folder.Path(c.file));
        EXPECT_EQ(created.status, 0) << created.err;
        EXPECT_EQ(ReadBytes(folder.Path(c.file)), Ola);
        WriteBytes(folder.Path(c.file), "old bytes");
        const ProgramRun replaced = ReadOla(folder.Path(c.file));
        EXPECT_EQ(replaced.status, 0) << replaced.err;
        EXPECT_EQ(ReadBytes(folder.Path(c.file)), Ola);
        EXPECT_EQ(folder.Entries(), std::vector<std::string>{c.file});
    }

    // A name too long for any folder is the name's fault, not the folder's.
    ScratchFolder folder;
    const std::string tooLong = folder.Path(std::string(256, 'a'));
    const ProgramRun run = ReadOla(tooLong);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tasquelo-readings: cannot write " + tooLong + ": File name too long\n");
    EXPECT_TRUE(folder.Entries().empty());
}

TEST(ReadingsOutput, AnInterruptedRunLeavesNoTemporaryFile)
{
    // Whatever ends the run while the new file is being written, SIGKILL
    // included: nothing is left beside the old file, which is as it was.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGKILL}) {
        SCOPED_TRACE(strsignal(signal));
        ScratchFolder folder;
        const std::string output = folder.Path("out.txt");
        WriteBytes(output, "old bytes");
        // Standard input stays open, so the run waits for more.
        RunningProgram run(Program, {"--table", Table, "-", output}, RunningProgram::Input::Pipe);
        run.Type("ola\n");
        for (int tries = 0; tries < 1000 && !run.HoldsAFileIn(folder.Root()); ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(run.HoldsAFileIn(folder.Root())) << "the new file was never opened";

        run.Signal(signal);
        ASSERT_TRUE(run.EndsWithin(60));
        EXPECT_EQ(run.EndingSignal(), signal);
        EXPECT_EQ(folder.Entries(), std::vector<std::string>{"out.txt"});
        EXPECT_EQ(ReadBytes(output), "old bytes");
    }
}

TEST(ReadingsOutput, NamesOfItsOwnStreamsWriteToThem)
{
    // /dev/stdout is a name for whatever standard output is: a pipe has no
    // file to replace, and a journal opened for appending keeps what it had.
    ScratchFolder folder;
    const std::string journal = folder.Write("journal.txt", "before\n");
    const std::string reader = Program + " --table " + Table + " - ";
    struct Case {
        const char* output;
        std::string command; // after the reader and its OUTPUT
        std::string expected;
    };
    const Case cases[] = {
        {"/dev/stdout", " | cat > " + folder.Path("piped.txt"), Ola},
        {"/dev/fd/1", " | cat > " + folder.Path("piped.txt"), Ola},
        {"/proc/self/fd/1", " | cat > " + folder.Path("piped.txt"), Ola},
        {"/dev/stderr", " 2>> " + journal, "before\n" + Ola},
        {"/dev/stdout", " >> " + journal, "before\n" + Ola + Ola},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.output) + c.command);
        RunSettings settings;
        settings.input = "ola";
        const ProgramRun run = RunProgram("/bin/sh", {"-c", reader + c.output + c.command}, settings);
        EXPECT_EQ(run.status, 0) << run.err;
        const std::string written = c.command.find("piped") != std::string::npos ? folder.Path("piped.txt") : journal;
        EXPECT_EQ(ReadBytes(written), c.expected);
    }
}
