// File names are the system's bytes and need not be UTF-8. A document under
// such a name, or in a folder with such a name, is read and saved like any
// other: saved in one step, with its permissions, and with nothing left
// behind under another name. Links under such names: SaveThroughLinkTest.

#include "CommandHarness.h"
#include "support/ProgramTexts.h"
#include "support/ScratchFolder.h"

#include "document/DiskDocumentFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <set>

using namespace tasquelo;
using namespace tasquelo::test;

namespace {

// The names in `folder`, whatever their order.
std::set<std::string> Names(const std::string& folder)
{
    const std::vector<std::string> entries = EntriesOf(folder);
    return {entries.begin(), entries.end()};
}

unsigned Mode(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

} // namespace

TEST(ByteNames, DocumentsAreReadAndSavedUnderTheirOwnBytes)
{
    struct Case {
        const char* name;
        std::string folder; // under the scratch folder, "" for none
        std::string file;
    };
    const Case cases[] = {
        {"Latin-1 name", "", "na\xFFme.txt"},
        {"name cut in the middle of a character", "", "ma\xC3.txt"},
        {"UTF-8 name", "",
         "ma\xC3\xB1"
         "ana.txt"},
        {"folder not UTF-8", "carpeta\xE9", "notas.txt"},
        {"both", "\xFE\xFF", "\xE9t\xE9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder scratch;
        const std::string folder = c.folder.empty() ? scratch.Root() : scratch.Root() + "/" + c.folder;
        ASSERT_TRUE(c.folder.empty() || ::mkdir(folder.c_str(), 0755) == 0);
        const std::string path = folder + "/" + c.file;
        WriteBytes(path, Bom + "viejo\r\n");
        ::chmod(path.c_str(), 0640);

        DiskDocumentFiles disk;
        CommandHarness h(disk);
        h.commands.OpenFromCommandLine(path);
        EXPECT_EQ(h.user.Transcript(), std::vector<std::string>{});
        EXPECT_EQ(h.editor.text, "viejo"); // the final line break ends the last line
        EXPECT_EQ(h.window.caption, CaptionOf(c.file));

        h.editor.SetText("nuevo\r\n");
        EXPECT_TRUE(h.commands.SaveToFile(path));
        EXPECT_EQ(ReadBytes(path), Bom + "nuevo\r\n");
        EXPECT_EQ(Mode(path), 0640u);
        EXPECT_EQ(Names(folder), std::set<std::string>{c.file});

        const std::string other = folder + "/otro\xFF.txt";
        EXPECT_TRUE(h.commands.SaveToFile(other));
        EXPECT_EQ(ReadBytes(other), Bom + "nuevo\r\n");
        EXPECT_EQ(Names(folder), (std::set<std::string>{c.file, "otro\xFF.txt"}));
    }
}

TEST(ByteNames, FailuresAreAccessErrorsAndLeaveNothingBehind)
{
    ScratchFolder scratch;
    const std::string folderInTheWay = scratch.Root() + "/carpeta\xFF";
    ASSERT_EQ(::mkdir(folderInTheWay.c_str(), 0755), 0);
    const std::string cases[] = {
        folderInTheWay,                        // a folder where the file should be
        scratch.Root() + "/no\xFF/existe.txt", // a folder that does not exist
        std::string("con\0nulo.txt", 12),      // a byte no file name holds
    };
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        DiskDocumentFiles disk;
        CommandHarness h(disk);
        h.editor.SetText("texto\r\n");
        EXPECT_FALSE(h.commands.SaveToFile(path));
        EXPECT_EQ(h.user.Transcript(), std::vector<std::string>{transcript::AccessError});
        EXPECT_EQ(h.editor.text, "texto\r\n");
        EXPECT_EQ(Names(scratch.Root()), std::set<std::string>{"carpeta\xFF"});
        EXPECT_EQ(Names(folderInTheWay), std::set<std::string>{});
        h.user.shown.clear();
        EXPECT_FALSE(h.commands.FileLoad());
    }
}
