// Saving over a real document when the disk says no: whatever fails, the old
// file keeps its bytes (unless it had to be written in place), no temporary
// file is left beside it, the user is told, and the editor still holds the
// text.

#include "CommandHarness.h"
#include "WarningLog.h"
#include "support/ScratchFolder.h"

#include "document/DiskDocumentFiles.h"

#include <QFileInfo>
#include <QSaveFile>

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <limits>

using namespace tasquelo;
using namespace tasquelo::test;

namespace {

const std::string Bom = "\xEF\xBB\xBF";
const std::string OldBytes = Bom + "El documento de ayer.\r\nNo debe perderse.\r\n";
const std::string NewText = "Texto nuevo, todavía sin guardar.\r\nSegunda línea.\r\n";

// A disk that takes `capacity` bytes of the new file and then refuses more,
// the way a full disk or a pulled drive behaves part-way through a write.
class FailingDisk : public DiskDocumentFiles {
public:
    explicit FailingDisk(qint64 capacity) : capacity_(capacity) {}

protected:
    qint64 WriteBlock(QSaveFile& file, const char* data, qint64 size) override
    {
        const qint64 room = std::min(size, capacity_);
        if (room <= 0)
            return -1;
        capacity_ -= room;
        return DiskDocumentFiles::WriteBlock(file, data, room);
    }

private:
    qint64 capacity_;
};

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
        h.window.caption = "notas.txt - Morelvi v1.02";

        WarningLog log;
        EXPECT_FALSE(h.commands.SaveToFile(path));

        EXPECT_EQ(h.user.Transcript(), std::vector<std::string>{"! ファイルアクセスエラー"});
        // The log names the file the user chose, then why.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_TRUE(log.lines.front().starts_with(path + ": ")) << log.lines.front();
        EXPECT_EQ(ReadBytes(oldPath), OldBytes);
        EXPECT_EQ(EntriesOf(watchedFolder), before) << "a temporary file was left behind";
        EXPECT_EQ(h.editor.text, NewText);
        EXPECT_TRUE(h.state.DocModified);
        EXPECT_EQ(h.state.DocFileName, path);
        EXPECT_EQ(h.window.caption, "notas.txt - Morelvi v1.02");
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
    EXPECT_EQ(h.window.caption, "notas.txt - Morelvi v1.02");
}

TEST_F(SaveFault, ASaveThroughASymbolicLinkWritesTheLinkedFile)
{
    // Replacing the link with a plain file would quietly fork the document.
    const std::string link = folder.Path("enlace.txt");
    ASSERT_EQ(::symlink("notas.txt", link.c_str()), 0);
    CommandHarness h(disk);
    h.editor.SetText(NewText);
    ASSERT_TRUE(h.commands.SaveToFile(link));
    EXPECT_EQ(ReadBytes(oldPath), Bom + NewText);
    EXPECT_EQ(QFileInfo(QString::fromStdString(link)).symLinkTarget(), QString::fromStdString(oldPath));
    EXPECT_EQ(h.window.caption, "enlace.txt - Morelvi v1.02");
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

    // Saves NewText to `path` through `files` as that user; says what the
    // commands did.
    Outcome Save(DocumentFiles& files, const std::string& path)
    {
        const auto save = [&]() -> Outcome {
            CommandHarness h(files);
            h.state.DocFileName = oldPath;
            h.editor.SetText(NewText);
            h.window.caption = "notas.txt - Morelvi v1.02";
            if (h.commands.SaveToFile(path))
                return h.user.shown.empty() && !h.state.DocModified ? Saved : Unexpected;
            const bool kept = h.user.Transcript() == std::vector<std::string>{"! ファイルアクセスエラー"}
                              && h.editor.text == NewText && h.state.DocModified && h.state.DocFileName == path
                              && h.window.caption == "notas.txt - Morelvi v1.02";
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

TEST_F(PermissionFault, NothingElseIsSaved)
{
    struct Case {
        const char* name;
        mode_t mode;        // of the old file
        std::string target; // the file saved
        qint64 capacity;    // bytes the disk takes, -1 without limit
        bool oldFileKept;   // in place a failure may cut it short
    };
    const Case cases[] = {
        {"a read-only file", 0444, oldPath, -1, true},
        {"a new file beside it", 0666, folder.Path("nuevo.txt"), -1, true},
        {"the disk fills up while writing in place", 0666, oldPath, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(oldPath, OldBytes);
        ::chmod(oldPath.c_str(), c.mode);
        FailingDisk limited(c.capacity < 0 ? std::numeric_limits<qint64>::max() : c.capacity);
        EXPECT_EQ(Save(limited, c.target), FailedAndKept);
        if (c.oldFileKept) {
            EXPECT_EQ(ReadBytes(oldPath), OldBytes);
        }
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
    const qint64 whole = static_cast<qint64>(Bom.size() + NewText.size());
    for (const qint64 capacity : {qint64{0}, qint64{1}, whole / 2, whole - 1}) {
        SCOPED_TRACE(capacity);
        FailingDisk full(capacity);
        ExpectSaveFails(full, oldPath, folder.Root());
    }
}

TEST_F(SaveFault, RealFullDisk)
{
    // A small tmpfs gives a genuine "no space left" from the kernel, when
    // this machine lets us mount one.
    const std::string mountPoint = folder.Path("small");
    ASSERT_EQ(::mkdir(mountPoint.c_str(), 0755), 0);
    if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here; DiskFullsUp injects the same failure";
    struct Unmount {
        std::string path;
        ~Unmount() { ::umount2(path.c_str(), MNT_DETACH); }
    } unmount{mountPoint};
    oldPath = mountPoint + "/notas.txt";
    WriteBytes(oldPath, OldBytes);

    CommandHarness h(disk);
    h.state.DocFileName = oldPath;
    std::string big;
    while (big.size() < 256 * 1024)
        big += "Una línea larga que llena el disco pequeño poco a poco.\r\n";
    h.editor.SetText(big);
    WarningLog log;
    EXPECT_FALSE(h.commands.SaveToFile(oldPath));
    EXPECT_EQ(h.user.Transcript(), std::vector<std::string>{"! ファイルアクセスエラー"});
    EXPECT_EQ(log.lines, std::vector<std::string>{oldPath + ": No space left on device"});
    EXPECT_EQ(ReadBytes(oldPath), OldBytes);
    EXPECT_EQ(EntriesOf(mountPoint), std::vector<std::string>{"notas.txt"});
    EXPECT_EQ(h.editor.text, big);
    EXPECT_TRUE(h.state.DocModified);
}

TEST_F(SaveFault, ProcessKilledHalfWayLeavesTheOldFile)
{
    // A crash in the middle of a save: the old file must never have been
    // truncated. (The half-written temporary file may remain; nothing is
    // left to clean it up.)
    class DyingDisk : public DiskDocumentFiles {
    protected:
        qint64 WriteBlock(QSaveFile& file, const char* data, qint64 size) override
        {
            DiskDocumentFiles::WriteBlock(file, data, size / 2);
            file.flush();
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
}
