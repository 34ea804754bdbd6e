// Saving over a real document when the disk says no: whatever fails, the old
// file keeps its bytes (unless it had to be written in place), no temporary
// file is left beside it, the user is told, and the editor still holds the
// text.

#include "CommandHarness.h"
#include "support/ProgramTexts.h"
#include "support/ScratchFolder.h"

#include "document/DiskDocumentFiles.h"
#include "file/OutputFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <limits>

using namespace tasquelo;
using namespace tasquelo::test;

namespace {

const std::string OldBytes = Bom + "El documento de ayer.\r\nNo debe perderse.\r\n";
const std::string NewText = "Texto nuevo, todavía sin guardar.\r\nSegunda línea.\r\n";

// A disk that takes `capacity` bytes of the new file and then refuses more,
// the way a full disk or a pulled drive behaves part-way through a write.
class FailingDisk : public DiskDocumentFiles {
public:
    explicit FailingDisk(std::size_t capacity) : capacity_(capacity) {}

protected:
    IoResult<> WriteBlock(OutputFile& file, std::string_view block) override
    {
        const std::size_t room = std::min(block.size(), capacity_);
        capacity_ -= room;
        if (IoResult<> written = DiskDocumentFiles::WriteBlock(file, block.substr(0, room)); !written)
            return written;
        if (room < block.size())
            return IoError::FromErrno(IoAction::Write, "disk", ENOSPC);
        return {};
    }

private:
    std::size_t capacity_;
};

// A small tmpfs at `mountPoint`, removed at the end of the scope, for a
// genuine "no space left" from the kernel; nothing when this machine does not
// let us mount one (only root may).
class SmallDisk {
public:
    SmallDisk(const std::string& mountPoint, const char* options) : path_(mountPoint)
    {
        mounted_ = ::mkdir(path_.c_str(), 0755) == 0 && ::mount("tmpfs", path_.c_str(), "tmpfs", 0, options) == 0;
    }
    ~SmallDisk()
    {
        if (mounted_)
            ::umount2(path_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mounted_; }
    // Fills what room is left with the file "relleno".
    void Fill() const
    {
        const int fd = ::open((path_ + "/relleno").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const std::string block(4096, 'x');
        while (fd >= 0 && ::write(fd, block.data(), block.size()) > 0) {}
        while (fd >= 0 && ::write(fd, block.data(), 1) > 0) {}
        ::close(fd);
    }

private:
    std::string path_;
    bool mounted_ = false;
};

std::string LongText()
{
    std::string big;
    while (big.size() < 256 * 1024)
        big += "Una línea larga que llena el disco pequeño poco a poco.\r\n";
    return big;
}

class SaveFault : public testing::Test {
protected:
    void SetUp() override
    {
        oldPath = folder.Path("notas.txt");
        WriteBytes(oldPath, OldBytes);
    }

    // Saves NewText to `path` through the given file layer; the save must fail.
    void ExpectSaveFails(DocumentFiles& files, const std::string& path, const std::string& watchedFolder)
    {
        const std::vector<std::string> before = EntriesOf(watchedFolder);
        CommandHarness h(files);
        h.state.DocFileName = oldPath;
        h.editor.SetText(NewText);
        h.window.caption = CaptionOf("notas.txt");

        EXPECT_FALSE(h.commands.SaveToFile(path));

        EXPECT_EQ(h.user.Transcript(), std::vector<std::string>{transcript::AccessError});
        // The log names the file the user chose, then why.
        ASSERT_EQ(h.log.lines.size(), 1u);
        EXPECT_TRUE(h.log.lines.front().starts_with(path + ": ")) << h.log.lines.front();
        EXPECT_EQ(ReadBytes(oldPath), OldBytes);
        EXPECT_EQ(EntriesOf(watchedFolder), before) << "a temporary file was left behind";
        EXPECT_EQ(h.editor.text, NewText);
        EXPECT_TRUE(h.state.DocModified);
        EXPECT_EQ(h.state.DocFileName, path);
        EXPECT_EQ(h.window.caption, CaptionOf("notas.txt"));
    }

    ScratchFolder folder;
    std::string oldPath;
    DiskDocumentFiles disk;
};

} // namespace

TEST_F(SaveFault, ASaveReplacesTheFileWholeAndKeepsItsPermissions)
{
    ::chmod(oldPath.c_str(), 0640);
    struct stat before {};
    ASSERT_EQ(::stat(oldPath.c_str(), &before), 0);
    CommandHarness h(disk);
    h.editor.SetText(NewText);
    ASSERT_TRUE(h.commands.SaveToFile(oldPath));
    EXPECT_EQ(ReadBytes(oldPath), Bom + NewText);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"notas.txt"});
    struct stat info {};
    ASSERT_EQ(::stat(oldPath.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    // A new file renamed over the old one, not the old one rewritten: where
    // the folder allows it, the save is atomic.
    EXPECT_NE(info.st_ino, before.st_ino);
    EXPECT_FALSE(h.state.DocModified);
    EXPECT_EQ(h.window.caption, CaptionOf("notas.txt"));
}

// The permission cases, run as a user the permission bits stop: as root, in
// a child process that has become nobody; otherwise in this process. The
// folder is read-only (0555) throughout: it refuses new files, and then only
// a file that may itself be written can be saved, in place.
class PermissionFault : public SaveFault {
protected:
    enum Outcome { Saved = 0, FailedAndKept = 1, Unexpected = 2, CannotDropPrivileges = 3 };

    void SetUp() override
    {
        SaveFault::SetUp();
        if (::geteuid() != 0 && folder.PermissionBitsAreIgnored())
            GTEST_SKIP() << "permission bits do not stop this user, who is not root to become another one";
        ::chmod(folder.Root().c_str(), 0555);
    }
    void TearDown() override { ::chmod(folder.Root().c_str(), 0755); }

    // Saves `text` to `path` through `files` as that user; says what the
    // commands did.
    Outcome Save(DocumentFiles& files, const std::string& path, const std::string& text = NewText)
    {
        const auto save = [&]() -> Outcome {
            CommandHarness h(files);
            h.state.DocFileName = oldPath;
            h.editor.SetText(text);
            h.window.caption = CaptionOf("notas.txt");
            if (h.commands.SaveToFile(path))
                return h.user.shown.empty() && !h.state.DocModified ? Saved : Unexpected;
            const bool kept = h.user.Transcript() == std::vector<std::string>{transcript::AccessError}
                              && h.editor.text == text && h.state.DocModified && h.state.DocFileName == path
                              && h.window.caption == CaptionOf("notas.txt");
            return kept ? FailedAndKept : Unexpected;
        };
        if (::geteuid() != 0)
            return save();
        const pid_t child = ::fork();
        if (child == 0) {
            const gid_t nobody = 65534;
            if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)
                _exit(CannotDropPrivileges);
            _exit(save());
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? static_cast<Outcome>(WEXITSTATUS(status)) : Unexpected;
    }

    static ino_t Inode(const std::string& path)
    {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
    }
};

TEST_F(PermissionFault, AWritableFileIsSavedInPlace)
{
    ::chmod(oldPath.c_str(), 0666);
    const ino_t before = Inode(oldPath);
    EXPECT_EQ(Save(disk, oldPath), Saved);
    EXPECT_EQ(ReadBytes(oldPath), Bom + NewText);
    EXPECT_EQ(Inode(oldPath), before) << "written in place, not replaced";
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"notas.txt"});
}

TEST_F(PermissionFault, AFullDiskLeavesTheFileWrittenInPlaceWhole)
{
    // In place, the old content is overwritten only once room for the new
    // one is reserved: a full disk refuses the reservation, not the copy.
    const SmallDisk small(folder.Path("small"), "size=64k,mode=0555");
    if (!small.Mounted())
        GTEST_SKIP() << "cannot mount a small tmpfs here";
    oldPath = folder.Path("small/notas.txt");
    WriteBytes(oldPath, OldBytes);
    ::chmod(oldPath.c_str(), 0666);
    small.Fill();
    EXPECT_EQ(Save(disk, oldPath, LongText()), FailedAndKept);
    EXPECT_EQ(ReadBytes(oldPath), OldBytes);
    EXPECT_EQ(EntriesOf(folder.Path("small")), (std::vector<std::string>{"notas.txt", "relleno"}));
}

TEST_F(PermissionFault, NothingElseIsSaved)
{
    struct Case {
        const char* name;
        mode_t mode;          // of the old file
        std::string target;   // the file saved
        std::size_t capacity; // bytes the disk takes
    };
    const std::size_t unlimited = std::numeric_limits<std::size_t>::max();
    const Case cases[] = {
        {"a read-only file", 0444, oldPath, unlimited},
        {"a new file beside it", 0666, folder.Path("nuevo.txt"), unlimited},
        // The new content is complete aside before the old file is touched.
        {"the disk fills up before writing in place", 0666, oldPath, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(oldPath, OldBytes);
        ::chmod(oldPath.c_str(), c.mode);
        FailingDisk limited(c.capacity);
        EXPECT_EQ(Save(limited, c.target), FailedAndKept);
        EXPECT_EQ(ReadBytes(oldPath), OldBytes);
        EXPECT_EQ(folder.Entries(), std::vector<std::string>{"notas.txt"}) << "a file was left behind";
    }
}

TEST_F(SaveFault, PathIsAFolder)
{
    ASSERT_EQ(::mkdir(folder.Path("carpeta").c_str(), 0755), 0);
    ExpectSaveFails(disk, folder.Path("carpeta"), folder.Root());
    EXPECT_TRUE(EntriesOf(folder.Path("carpeta")).empty());
}

TEST_F(SaveFault, MissingFolder)
{
    ExpectSaveFails(disk, folder.Path("no/existe/nuevo.txt"), folder.Root());
}

TEST_F(SaveFault, DiskFullsUp)
{
    // Every size from nothing at all to one byte short of the whole file.
    const std::size_t whole = Bom.size() + NewText.size();
    for (const std::size_t capacity : {std::size_t{0}, std::size_t{1}, whole / 2, whole - 1}) {
        SCOPED_TRACE(capacity);
        FailingDisk full(capacity);
        ExpectSaveFails(full, oldPath, folder.Root());
    }
}

TEST_F(SaveFault, RealFullDisk)
{
    struct Case {
        const char* name;
        std::string text;
        bool fillFirst; // the disk is full before the save begins
    };
    // A text shorter than any buffer is the case a buffered writer gets
    // wrong: every write is taken, and only the flush at the end fails.
    const Case cases[] = {
        {"a short text on a full disk", NewText, true},
        {"a text larger than the disk", LongText(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder scratch;
        const SmallDisk small(scratch.Path("small"), "size=64k");
        if (!small.Mounted())
            GTEST_SKIP() << "cannot mount a small tmpfs here; DiskFullsUp injects the same failure";
        oldPath = scratch.Path("small/notas.txt");
        WriteBytes(oldPath, OldBytes);
        if (c.fillFirst)
            small.Fill();
        const std::vector<std::string> entries = EntriesOf(scratch.Path("small"));

        CommandHarness h(disk);
        h.state.DocFileName = oldPath;
        h.editor.SetText(c.text);
        EXPECT_FALSE(h.commands.SaveToFile(oldPath));
        EXPECT_EQ(h.user.Transcript(), std::vector<std::string>{transcript::AccessError});
        EXPECT_EQ(h.log.lines, std::vector<std::string>{oldPath + ": No space left on device"});
        EXPECT_EQ(ReadBytes(oldPath), OldBytes);
        EXPECT_EQ(EntriesOf(scratch.Path("small")), entries);
        EXPECT_EQ(h.editor.text, c.text);
        EXPECT_TRUE(h.state.DocModified);
    }
}

TEST_F(SaveFault, WhatIsNotARegularFileIsWrittenInPlace)
{
    // A FIFO takes the document as it comes (here to a reader that is
    // there), and stays a FIFO, named directly or through a link; without a
    // reader the save fails at once instead of holding the window. A device
    // is never replaced by a plain file: think of /dev/null as root.
    const std::string fifo = folder.Path("tubo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string link = folder.Path("enlace.txt");
    ASSERT_EQ(::symlink("tubo", link.c_str()), 0);
    for (const std::string& path : {fifo, link}) {
        SCOPED_TRACE(path);
        // The reading end is open before the save, and the document fits
        // in the pipe's buffer: the save need not wait for anyone.
        const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(reader, 0);
        CommandHarness h(disk);
        h.editor.SetText(NewText);
        EXPECT_TRUE(h.commands.SaveToFile(path));
        std::string received(4096, '\0');
        const ssize_t got = ::read(reader, received.data(), received.size());
        ::close(reader);
        received.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        EXPECT_EQ(received, Bom + NewText);
        struct stat info {};
        ASSERT_EQ(::stat(fifo.c_str(), &info), 0);
        EXPECT_TRUE(S_ISFIFO(info.st_mode));
        EXPECT_FALSE(h.state.DocModified);
    }
    ExpectSaveFails(disk, fifo, folder.Root());

    const std::string device = folder.Path("nulo");
    if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "only root makes a device here";
    const std::string deviceLink = folder.Path("nulo.txt");
    ASSERT_EQ(::symlink("nulo", deviceLink.c_str()), 0);
    for (const std::string& path : {device, deviceLink}) {
        SCOPED_TRACE(path);
        CommandHarness h(disk);
        h.editor.SetText(NewText);
        // A folder mounted without devices refuses to open it: then the save
        // fails, and the device is still what it was.
        h.commands.SaveToFile(path);
        struct stat info {};
        ASSERT_EQ(::lstat(device.c_str(), &info), 0);
        EXPECT_TRUE(S_ISCHR(info.st_mode)) << "the device was replaced by a file";
        ASSERT_EQ(::lstat(deviceLink.c_str(), &info), 0);
        EXPECT_TRUE(S_ISLNK(info.st_mode));
    }
}

TEST_F(SaveFault, ProcessKilledHalfWayLeavesTheOldFile)
{
    // A crash in the middle of a save: the old file must never have been
    // truncated, and the half-written new one, which never had a name, is
    // gone with the process.
    class DyingDisk : public DiskDocumentFiles {
    protected:
        IoResult<> WriteBlock(OutputFile& file, std::string_view block) override
        {
            DiskDocumentFiles::WriteBlock(file, block.substr(0, block.size() / 2));
            _exit(3);
        }
    };
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            DyingDisk dying;
            CommandHarness h(dying);
            h.editor.SetText(NewText);
            h.commands.SaveToFile(oldPath);
        },
        testing::ExitedWithCode(3), "");
    EXPECT_EQ(ReadBytes(oldPath), OldBytes);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"notas.txt"});
}
