// A document named through a symbolic link is saved to the file the link
// names, whatever the names' bytes and whether that file exists yet: the link
// stays the link it was, since replacing it with a plain file would quietly
// fork the document.

#include "CommandHarness.h"
#include "support/ProgramTexts.h"
#include "support/ScratchFolder.h"

#include "document/DiskDocumentFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

using namespace tasquelo;
using namespace tasquelo::test;

TEST(SaveThroughLink, WritesTheFileTheLinkNames)
{
    struct Case {
        const char* name;
        std::string target; // what the link holds, beside it
        bool dangling;      // the target does not exist yet
    };
    const Case cases[] = {
        {"UTF-8 name, target exists", "notas.txt", false},
        {"UTF-8 name, dangling link", "notas.txt", true},
        {"name not UTF-8, target exists", "notas\xFF.txt", false},
        {"name not UTF-8, dangling link", "notas\xFF.txt", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        const std::string linkName = "enlace-" + c.target;
        const std::string link = folder.Path(linkName);
        if (!c.dangling)
            WriteBytes(folder.Path(c.target), Bom + "viejo\r\n");
        ASSERT_EQ(::symlink(c.target.c_str(), link.c_str()), 0);

        DiskDocumentFiles disk;
        CommandHarness h(disk);
        h.editor.SetText("nuevo\r\n");
        EXPECT_TRUE(h.commands.SaveToFile(link));

        EXPECT_EQ(ReadBytes(folder.Path(c.target)), Bom + "nuevo\r\n");
        struct stat info {};
        ASSERT_EQ(::lstat(link.c_str(), &info), 0);
        EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the link was replaced by a file";
        std::error_code unreadable;
        EXPECT_EQ(std::filesystem::read_symlink(link, unreadable).string(), c.target);
        EXPECT_EQ(folder.Entries(), (std::vector<std::string>{linkName, c.target}));
        // The document keeps the name the user gave it.
        EXPECT_EQ(h.state.DocFileName, link);
        EXPECT_FALSE(h.state.DocModified);
        EXPECT_EQ(h.window.caption, CaptionOf(linkName));
    }
}
