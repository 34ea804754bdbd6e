// Loading real files: the fixtures show what the editor gets from each kind of
// file, and a load that cannot read its file changes nothing but the name.

#include "CommandHarness.h"
#include "support/ProgramTexts.h"
#include "support/ScratchFolder.h"

#include "document/DiskDocumentFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace tasquelo;
using namespace tasquelo::test;

namespace {

std::string Fixture(const std::string& name)
{
    return std::string(TASQUELO_DOCUMENT_FIXTURES) + "/" + name;
}

} // namespace

TEST(Load, FixturesGiveTheEditorTheirLinesAndSaveBackAsTheFormatSays)
{
    struct Case {
        std::string fixture;
        bool asksNotUtf8;
        std::string text;      // in the editor after loading
        std::string savedBack; // the bytes a save right after writes
    } cases[] = {
        {"bom-only.txt", false, "", Bom},
        {"empty.txt", true, "", Bom},
        // Bytes in another encoding are shown undecoded, never converted.
        {"shift-jis.txt", true, "\x83\x58\x83\x79\x83\x43\x83\x93\x8c\xea\r\n\x82\xa8\x82\xe6\x82\xbb\r\n",
         Bom + "\x83\x58\x83\x79\x83\x43\x83\x93\x8c\xea\r\n\x82\xa8\x82\xe6\x82\xbb\r\n"},
        {"no-final-line-break.txt", false, "uno\r\ndos\r\n", Bom + "uno\r\ndos\r\n"},
        // A text that starts with an empty line keeps it.
        {"empty-first-line.txt", false, "\r\nHola, ¿qué tal?\r\n", Bom + "\r\nHola, ¿qué tal?\r\n"},
        {"ctrl-z.txt", false, "uno\r\ndos\r\n", Bom + "uno\r\ndos\r\n"},
        {"one-line.txt", false, "una sola línea", Bom + "una sola línea"},
        {"mixed-line-ends.txt", false, "CR LF\r\nLF\r\nCR\r\nLF CR\r\n\r\nfin\r\n",
         Bom + "CR LF\r\nLF\r\nCR\r\nLF CR\r\n\r\nfin\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        ScratchFolder folder;
        DiskDocumentFiles disk;
        CommandHarness h(disk);
        h.editor.SetText("texto anterior");
        if (c.asksNotUtf8)
            h.user.answers = {Answer::Yes};

        h.commands.OpenFromCommandLine(Fixture(c.fixture));

        EXPECT_EQ(h.user.Transcript(),
                  c.asksNotUtf8 ? std::vector<std::string>{transcript::NotUtf8Question} : std::vector<std::string>{});
        EXPECT_EQ(h.editor.text, c.text);
        EXPECT_FALSE(h.state.DocModified);
        EXPECT_EQ(h.window.caption, CaptionOf(c.fixture));

        const std::string copy = folder.Path("copia.txt");
        ASSERT_TRUE(h.commands.SaveToFile(copy));
        EXPECT_EQ(ReadBytes(copy), c.savedBack);
    }
}

TEST(Load, AFileThatCannotBeReadChangesNothingButTheName)
{
    ScratchFolder folder;
    const std::string unreadable = folder.Path("sin-permiso.txt");
    WriteBytes(unreadable, Bom + "secreto");
    ::chmod(unreadable.c_str(), 0);
    ASSERT_EQ(::mkdir(folder.Path("carpeta.txt").c_str(), 0755), 0);

    // A named pipe with no writer would block the window for good; a device
    // like /dev/zero would never end.
    const std::string pipe = folder.Path("tubo.txt");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);

    // The user is told the one fixed message; the log says which file and why.
    struct Case {
        std::string path;
        std::string reason;
    };
    std::vector<Case> cases = {
        {folder.Path("no-existe.txt"), "No such file or directory"},
        {folder.Path("carpeta.txt"), "Is a directory"},
        {pipe, "not a regular file"},
        {"/dev/zero", "not a regular file"},
    };
    if (!folder.PermissionBitsAreIgnored())
        cases.push_back({unreadable, "Permission denied"});
    for (const auto& [path, reason] : cases) {
        SCOPED_TRACE(path);
        DiskDocumentFiles disk;
        CommandHarness h(disk);
        h.state.DocFileName = "/antes/notas.txt";
        h.editor.SetText("lo que el usuario escribió\r\n");
        h.window.caption = CaptionOf("notas.txt");
        h.user.answers = {Answer::Ok};

        h.commands.Drop({path});

        EXPECT_EQ(h.user.Transcript(), (std::vector<std::string>{transcript::LossWarning, transcript::AccessError}));
        EXPECT_EQ(h.log.lines, std::vector<std::string>{path + ": " + reason});
        EXPECT_EQ(h.editor.text, "lo que el usuario escribió\r\n");
        EXPECT_TRUE(h.state.DocModified);
        EXPECT_EQ(h.window.caption, CaptionOf("notas.txt"));
        EXPECT_EQ(h.state.DocFileName, path);
    }
}

TEST(Load, DecliningAFileWithoutTheMarkKeepsTheEditor)
{
    DiskDocumentFiles disk;
    CommandHarness h(disk);
    h.editor.SetText("mío");
    h.state.DocModified = false;
    h.user.answers = {Answer::No};
    h.commands.OpenFromCommandLine(Fixture("shift-jis.txt"));
    EXPECT_EQ(h.editor.text, "mío");
    EXPECT_EQ(h.editor.changes, 1);
    EXPECT_EQ(h.window.caption, Caption);
    EXPECT_EQ(h.state.DocFileName, Fixture("shift-jis.txt"));
}
