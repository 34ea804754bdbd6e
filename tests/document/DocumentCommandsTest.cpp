// Every path through the document commands, as tables: the document before,
// the answers the user gives, then what the user saw, the document after and
// the files on disk.

#include "CommandHarness.h"
#include "MemoryFiles.h"
#include "support/ProgramTexts.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace tasquelo;
using tasquelo::test::Bom;
using tasquelo::test::Caption;
using tasquelo::test::CaptionOf;
using tasquelo::test::CommandHarness;
using tasquelo::test::MemoryFiles;
// The questions and messages as the transcript shows them.
using namespace tasquelo::test::transcript;

namespace {

// Open shows this before it tries to load, and leaves the file name alone. Drop and the command
// line end in AccessError for the same kind of path, with the file name already changed.
const std::string NoSuchFile = "! ファイルがありません";

// What a command may change, compared as a whole after each case. File name and caption are kept
// apart because they can disagree: after a failed read of /docs/ilegible.txt the name is the new
// path while the caption is still the old one.
struct Document {
    std::string fileName;
    std::string text;
    bool modified = false;
    std::string caption;

    // Compares all four members, so a case that expects nothing to change fails if only the flag
    // or the caption moved.
    bool operator==(const Document&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Document. PrintToString quotes and escapes the strings, which makes line breaks and bytes that
// are not UTF-8 visible in a failure.
void PrintTo(const Document& d, std::ostream* os)
{
    *os << "{" << testing::PrintToString(d.fileName) << ", " << testing::PrintToString(d.text) << ", "
        << (d.modified ? "modified" : "not modified") << ", " << testing::PrintToString(d.caption) << "}";
}

// Also the state New must leave behind: no name, no text, not modified, and the caption without a
// document name.
const Document Untitled{"", "", false, Caption};
const Document Typed{"", "hola\r\n", true, Caption};
// One line longer than the file on disk, so a save that reached /docs/notas.txt shows up as a
// difference in its bytes.
const Document Edited{"/docs/notas.txt", "hola\r\nmundo\r\nnuevo\r\n", true, CaptionOf("notas.txt")};
// The text must match the entry for /docs/notas.txt in StartingDisk without its mark: the mark
// belongs to the file, not to the editor's text.
const Document LoadedNotas{"/docs/notas.txt", "hola\r\nmundo\r\n", false, CaptionOf("notas.txt")};

// The disk every case starts from.
MemoryFiles StartingDisk()
{
    // Built anew on each call, so what one case writes reaches neither the next case nor the
    // expected disk in RunCases. Only sjis.txt lacks the mark, which is what brings up
    // NotUtf8Question.
    MemoryFiles disk;
    // clang-format off
    disk.files = {
        {"/docs/notas.txt", Bom + "hola\r\nmundo\r\n"},
        {"/docs/notas", Bom + "sin extensión"},
        {"/docs/sjis.txt", "\x83\x7A\x83\x93"},
        {"/docs/solo.txt", Bom + "sólo lectura"},
        {"/docs/ilegible.txt", Bom + "ilegible"},
    };
    // clang-format on
    disk.folders = {"/docs/carpeta"};
    // The file is also listed in files, so a save onto it asks the overwrite question first and
    // fails only at the write.
    disk.unwritable = {"/docs/solo.txt"};
    // This one exists too, so Open gets past its check for a missing file and the failure comes
    // from the read itself.
    disk.unreadable = {"/docs/ilegible.txt"};
    return disk;
}

// One row of a table. The members are filled by position, so a new one belongs at the end with a
// default, or every row has to change.
struct Case {
    std::string name;
    Document before;
    std::vector<Answer> answers;
    std::vector<std::optional<std::string>> choices; // what the command's file dialog gives
    std::vector<std::string> shown;
    Document after;
    // Path to complete new contents, laid over the starting disk. Leaving it empty claims that the
    // disk is untouched; a removed file cannot be expressed.
    std::map<std::string, std::string> written; // files that differ from the starting disk
    // Left empty, the result is not compared.
    std::optional<bool> returns = {};           // for commands that answer
    std::vector<std::string> paths = {};        // dropped or on the command line
};

// The disk comes first, to outlive the commands that hold it.
struct StartingDiskHolder {
    MemoryFiles files = StartingDisk();
};

// Bases are constructed in the order listed and destroyed in reverse. As an ordinary member of
// Harness, the disk would come to life after the commands that refer to it and die before them.
struct Harness : StartingDiskHolder, CommandHarness {
    Harness() : CommandHarness(files) {}

    // Sets the members directly instead of going through the commands or the editor's SetText, so
    // the setup is not counted in editor.changes; LoadingReplacesTheTextInOneStep expects exactly
    // one change after this.
    void Start(const Document& d)
    {
        state.DocFileName = d.fileName;
        editor.text = d.text;
        state.DocModified = d.modified;
        window.caption = d.caption;
    }
    // Gathers the same four values that Start spreads over the state, the editor and the window.
    Document Now() const { return {state.DocFileName, editor.text, state.DocModified, window.caption}; }
};

using Command = std::function<std::optional<bool>(DocumentCommands&, const Case&)>;

// Tells RunCases which dialog receives the case's choices. For commands that show no dialog, such
// as Drop, either value works because their choices are empty.
enum class Dialog { Open, Save };

// Runs the command once per row on a fresh harness: set the document, script the user, run, then
// compare what was shown, the document, the disk and, if given, the result. The checks are
// EXPECTs, so one bad row does not hide the others.
void RunCases(const std::vector<Case>& cases, Dialog dialog, const Command& command)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        h.Start(c.before);
        // The script must be complete before the command runs, since a box without an answer fails
        // at the moment it is shown.
        h.user.answers.assign(c.answers.begin(), c.answers.end());
        (dialog == Dialog::Open ? h.user.openPaths : h.user.savePaths).assign(c.choices.begin(), c.choices.end());

        const std::optional<bool> returned = command(h.commands, c);

        // Compares order as well as content: a warning shown after the file dialog instead of
        // before it fails here.
        EXPECT_EQ(h.user.Transcript(), c.shown);
        // Catches the opposite of an unscripted box: an answer or path left over means that a
        // question or dialog never came up.
        EXPECT_TRUE(h.user.AllUsed());
        EXPECT_EQ(h.Now(), c.after);
        // The whole map is compared, so a stray file fails as well as wrong bytes. Saving as
        // /docs/nuevo turns the five starting files into six, and the sixth must be
        // /docs/nuevo.txt.
        std::map<std::string, std::string> disk = StartingDisk().files;
        for (const auto& [path, bytes] : c.written)
            disk[path] = bytes;
        EXPECT_EQ(h.files.files, disk);
        // New, Open, Drop and OpenFromCommandLine have no result here; their lambdas return
        // nullopt and their rows leave this empty.
        if (c.returns) {
            EXPECT_EQ(returned, c.returns);
        }
    }
}

// Needs Edited to be initialized first, so it must stay below it in this file. The line breaks are
// written as they stand in the editor.
const std::string EditedBytes = Bom + Edited.text;

} // namespace

// clang-format off
TEST(DocumentCommands, New)
{
    // The name moves to the chosen path before the write is tried, and the caption only after it
    // succeeds. A failed write therefore leaves solo.txt as the name, notas.txt in the caption and
    // the text modified.
    const Document editedAfterFailedSave{"/docs/solo.txt", Edited.text, true, Edited.caption};
    RunCases(
        {
            {"not modified: cleared without a question", LoadedNotas, {}, {}, {}, Untitled, {}},
            {"Cancel keeps everything", Edited, {Answer::Cancel}, {}, {SaveQuestion}, Edited, {}},
            {"No throws the changes away", Edited, {Answer::No}, {}, {SaveQuestion}, Untitled, {}},
            {"Yes, saved over the document, then cleared", Edited, {Answer::Yes, Answer::Yes}, {"/docs/notas.txt"},
             {SaveQuestion, "save /docs/|notas.txt", OverwriteQuestion}, Untitled, {{"/docs/notas.txt", EditedBytes}}},
            {"Yes on an untitled text, saved under a new name", Typed, {Answer::Yes}, {"/docs/nuevo"},
             {SaveQuestion, "save |"}, Untitled, {{"/docs/nuevo.txt", Bom + "hola\r\n"}}},
            // The user asked to keep the text; a save that did not happen must
            // not be followed by the clear.
            {"Yes, save dialog cancelled: New stops", Edited, {Answer::Yes}, {std::nullopt},
             {SaveQuestion, "save /docs/|notas.txt"}, Edited, {}},
            {"Yes, overwrite declined: New stops", Edited, {Answer::Yes, Answer::No}, {"/docs/notas.txt"},
             {SaveQuestion, "save /docs/|notas.txt", OverwriteQuestion}, Edited, {}},
            {"Yes, write fails: New stops", Edited, {Answer::Yes, Answer::Yes}, {"/docs/solo.txt"},
             {SaveQuestion, "save /docs/|notas.txt", OverwriteQuestion, AccessError}, editedAfterFailedSave, {}},
        },
        Dialog::Save, [](DocumentCommands& commands, const Case&) {
            commands.New();
            return std::nullopt;
        });
}

// The loss warning comes before the dialog, so Cancel there means no dialog at all. The name is
// taken over once the chosen file is known to exist, before its contents are accepted.
TEST(DocumentCommands, Open)
{
    // The four bytes reach the editor unconverted; Yes accepts them, it does not translate them.
    const Document sjisLoaded{"/docs/sjis.txt", "\x83\x7A\x83\x93", false, CaptionOf("sjis.txt")};
    const Document sjisDeclined{"/docs/sjis.txt", Typed.text, true, Caption};
    const Document unreadable{"/docs/ilegible.txt", Typed.text, true, Caption};
    RunCases(
        {
            {"not modified: no warning", Untitled, {}, {"/docs/notas.txt"}, {"open"}, LoadedNotas, {}},
            {"modified, Cancel", Edited, {Answer::Cancel}, {}, {LossWarning}, Edited, {}},
            {"modified, OK, dialog cancelled", Edited, {Answer::Ok}, {std::nullopt}, {LossWarning, "open"}, Edited, {}},
            {"modified, OK, loaded", Typed, {Answer::Ok}, {"/docs/notas.txt"}, {LossWarning, "open"}, LoadedNotas, {}},
            {"a folder is no file", Typed, {Answer::Ok}, {"/docs/carpeta"}, {LossWarning, "open", NoSuchFile}, Typed, {}},
            {"a missing file", Typed, {Answer::Ok}, {"/docs/nada.txt"}, {LossWarning, "open", NoSuchFile}, Typed, {}},
            {"no mark, Yes: bytes as they are", Untitled, {Answer::Yes}, {"/docs/sjis.txt"},
             {"open", NotUtf8Question}, sjisLoaded, {}},
            {"no mark, No: only the file name changes", Typed, {Answer::Ok, Answer::No}, {"/docs/sjis.txt"},
             {LossWarning, "open", NotUtf8Question}, sjisDeclined, {}},
            {"no mark, question closed counts as No", Typed, {Answer::Ok, Answer::Cancel}, {"/docs/sjis.txt"},
             {LossWarning, "open", NotUtf8Question}, sjisDeclined, {}},
            {"a read that fails changes nothing else", Typed, {Answer::Ok}, {"/docs/ilegible.txt"},
             {LossWarning, "open", AccessError}, unreadable, {}},
        },
        Dialog::Open, [](DocumentCommands& commands, const Case&) {
            commands.Open();
            return std::nullopt;
        });
}

// The transcript shows a save dialog as the proposed folder, a bar and the proposed name. Adding
// .txt depends on the disk: /docs/notas is an existing file and is kept, while /docs/carpeta is a
// folder and becomes /docs/carpeta.txt.
TEST(DocumentCommands, SaveAs)
{
    // The document after a successful save: same text, new name and caption, no longer modified.
    const auto saved = [](std::string path, std::string caption, std::string text) {
        return Document{std::move(path), std::move(text), false, std::move(caption)};
    };
    const Document failed{"/docs/solo.txt", Edited.text, true, Edited.caption};
    RunCases(
        {
            {"untitled: empty name, .txt added", Typed, {}, {"/docs/nuevo"}, {"save |"},
             saved("/docs/nuevo.txt", CaptionOf("nuevo.txt"), Typed.text), {{"/docs/nuevo.txt", Bom + "hola\r\n"}},
             true},
            {"dialog cancelled", Edited, {}, {std::nullopt}, {"save /docs/|notas.txt"}, Edited, {}, false},
            {"an extension typed is kept", Edited, {}, {"/docs/nuevo.md"}, {"save /docs/|notas.txt"},
             saved("/docs/nuevo.md", CaptionOf("nuevo.md"), Edited.text), {{"/docs/nuevo.md", EditedBytes}}, true},
            {"an existing name without extension is that file", Edited, {Answer::Yes}, {"/docs/notas"},
             {"save /docs/|notas.txt", OverwriteQuestion}, saved("/docs/notas", CaptionOf("notas"), Edited.text),
             {{"/docs/notas", EditedBytes}}, true},
            {"overwrite declined: nothing written, name unchanged", Edited, {Answer::No}, {"/docs/notas"},
             {"save /docs/|notas.txt", OverwriteQuestion}, Edited, {}, false},
            {"overwrite question closed counts as No", Edited, {Answer::Cancel}, {"/docs/notas.txt"},
             {"save /docs/|notas.txt", OverwriteQuestion}, Edited, {}, false},
            {"a folder's name is no file: .txt added", Edited, {}, {"/docs/carpeta"}, {"save /docs/|notas.txt"},
             saved("/docs/carpeta.txt", CaptionOf("carpeta.txt"), Edited.text),
             {{"/docs/carpeta.txt", EditedBytes}}, true},
            // A dropped folder keeps its path (the load failed): Save As
            // proposes the folder's name beside it, as for any other path,
            // also when the path ends in a slash.
            {"after a dropped folder: its parent and its name", {"/docs/carpeta", Typed.text, true, Caption}, {},
             {std::nullopt}, {"save /docs/|carpeta"}, {"/docs/carpeta", Typed.text, true, Caption}, {}, false},
            {"after a folder path ending in slashes", {"/docs/carpeta//", Typed.text, true, Caption}, {},
             {std::nullopt}, {"save /docs/|carpeta"}, {"/docs/carpeta//", Typed.text, true, Caption}, {}, false},
            {"after the root folder", {"/", Typed.text, true, Caption}, {}, {std::nullopt}, {"save /|"},
             {"/", Typed.text, true, Caption}, {}, false},
            {"write fails: still modified, name changed", Edited, {Answer::Yes}, {"/docs/solo.txt"},
             {"save /docs/|notas.txt", OverwriteQuestion, AccessError}, failed, {}, false},
        },
        Dialog::Save, [](DocumentCommands& commands, const Case&) { return std::optional<bool>(commands.SaveAs()); });
}

// True lets the window close. Unlike New, a granted request leaves the text in place, so the No
// row ends with Edited still modified.
TEST(DocumentCommands, CloseRequest)
{
    const Document savedEdited{"/docs/notas.txt", Edited.text, false, Edited.caption};
    const Document failed{"/docs/solo.txt", Edited.text, true, Edited.caption};
    RunCases(
        {
            {"not modified: closes", LoadedNotas, {}, {}, {}, LoadedNotas, {}, true},
            {"Cancel: stays", Edited, {Answer::Cancel}, {}, {SaveQuestion}, Edited, {}, false},
            {"No: closes without saving", Edited, {Answer::No}, {}, {SaveQuestion}, Edited, {}, true},
            {"Yes, saved: closes", Edited, {Answer::Yes, Answer::Yes}, {"/docs/notas.txt"},
             {SaveQuestion, "save /docs/|notas.txt", OverwriteQuestion}, savedEdited,
             {{"/docs/notas.txt", EditedBytes}}, true},
            // The user asked to keep the text: the window stays until it is
            // saved or the user says No.
            {"Yes, save dialog cancelled: stays", Edited, {Answer::Yes}, {std::nullopt},
             {SaveQuestion, "save /docs/|notas.txt"}, Edited, {}, false},
            {"Yes, overwrite declined: stays", Edited, {Answer::Yes, Answer::No}, {"/docs/notas.txt"},
             {SaveQuestion, "save /docs/|notas.txt", OverwriteQuestion}, Edited, {}, false},
            {"Yes, write fails: stays", Edited, {Answer::Yes, Answer::Yes}, {"/docs/solo.txt"},
             {SaveQuestion, "save /docs/|notas.txt", OverwriteQuestion, AccessError}, failed, {}, false},
        },
        Dialog::Save, [](DocumentCommands& commands, const Case&) { return std::optional<bool>(commands.CloseRequested()); });
}

// Dropped paths are not checked for existence first, so a folder and a missing file both fail in
// the load. An empty drop returns before the loss warning, even with unsaved text.
TEST(DocumentCommands, Drop)
{
    // The path is stored although nothing was loaded from it; text, flag and caption stay those of
    // Typed.
    const auto droppedAndFailed = [](std::string path) {
        return Document{std::move(path), Typed.text, true, Caption};
    };
    RunCases(
        {
            {"not modified: the first file is loaded", Untitled, {}, {}, {}, LoadedNotas, {}, {},
             {"/docs/notas.txt", "/docs/sjis.txt", "/docs/notas"}},
            {"modified, Cancel", Typed, {Answer::Cancel}, {}, {LossWarning}, Typed, {}, {}, {"/docs/notas.txt"}},
            {"modified, OK", Typed, {Answer::Ok}, {}, {LossWarning}, LoadedNotas, {}, {}, {"/docs/notas.txt"}},
            {"a folder ends in the access error", Typed, {Answer::Ok}, {}, {LossWarning, AccessError},
             droppedAndFailed("/docs/carpeta"), {}, {}, {"/docs/carpeta"}},
            {"a missing file ends in the access error", Typed, {Answer::Ok}, {}, {LossWarning, AccessError},
             droppedAndFailed("/docs/nada.txt"), {}, {}, {"/docs/nada.txt"}},
            {"nothing dropped", Typed, {}, {}, {}, Typed, {}, {}, {}},
        },
        Dialog::Open, [](DocumentCommands& commands, const Case& c) {
            commands.Drop(c.paths);
            return std::nullopt;
        });
}

TEST(DocumentCommands, CommandLineDocument)
{
    RunCases(
        {
            {"a document", Untitled, {}, {}, {}, LoadedNotas, {}, {}, {"/docs/notas.txt"}},
            {"a missing file: empty, not modified, name kept for Save As", Untitled, {}, {}, {AccessError},
             {"/docs/nada.txt", "", false, Caption}, {}, {}, {"/docs/nada.txt"}},
            {"no mark: the question is still asked", Untitled, {Answer::Yes}, {}, {NotUtf8Question},
             {"/docs/sjis.txt", "\x83\x7A\x83\x93", false, CaptionOf("sjis.txt")}, {}, {}, {"/docs/sjis.txt"}},
        },
        Dialog::Open, [](DocumentCommands& commands, const Case& c) {
            // front() needs at least one path, so every row of this table must name one.
            commands.OpenFromCommandLine(c.paths.front());
            return std::nullopt;
        });
}
// clang-format on

TEST(DocumentCommands, SaveAsProposesAFileThatCouldNotBeLoaded)
{
    // Two ways for a load to fail after the name is taken: the user declines sjis.txt, or nada.txt
    // cannot be read.
    for (const bool declined : {false, true}) {
        Harness h;
        // Used only in the declined round. In the other it is left over, which is why AllUsed is
        // not checked here.
        h.user.answers = {Answer::No};
        h.user.savePaths = {std::nullopt};
        h.commands.OpenFromCommandLine(declined ? "/docs/sjis.txt" : "/docs/nada.txt");
        h.commands.SaveAs();
        // Only the last entry matters; before it stands the question or the access error from the
        // load.
        EXPECT_EQ(h.user.Transcript().back(), declined ? "save /docs/|sjis.txt" : "save /docs/|nada.txt");
    }
}

TEST(DocumentCommands, ExitAsksTheWindowToClose)
{
    Harness h;
    // Starts from a modified document, because with an unmodified one the absence of a question
    // would prove nothing.
    h.Start(Edited);
    h.commands.Exit();
    EXPECT_EQ(h.window.closeRequests, 1);
    EXPECT_TRUE(h.user.shown.empty()); // the close request asks, not Exit
}

TEST(DocumentCommands, LoadingReplacesTheTextInOneStep)
{
    // Whatever the editor held, the file's own text typed again included, a
    // load is one change and leaves the file's document, unmodified.
    for (const Document& before : {Edited, Document{"", LoadedNotas.text, true, Caption}}) {
        SCOPED_TRACE(before.text);
        Harness h;
        h.Start(before);
        // Goes straight to the load: both documents are modified, yet no answer is scripted, so a
        // loss warning would fail the test.
        h.commands.OpenFromCommandLine("/docs/notas.txt");
        // Clearing the text and then setting it would count two changes; skipping the replacement
        // because the text is equal would count none.
        EXPECT_EQ(h.editor.changes, 1);
        // The harness sets DocModified from the editor's change callback, so the load has to clear
        // the flag after replacing the text, not before.
        EXPECT_EQ(h.Now(), LoadedNotas);
    }
}
