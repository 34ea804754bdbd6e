// tasquelo-readings --html: the study sheet, read and written the way the
// reader reads and writes documents.

#include "tests/cli/ReaderUnderTest.h"
#include "tests/cli/RunProgram.h"

#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace tasquelo::test;

namespace {

// Cuts from the opening main tag, included, up to the closing one, excluded. When either is
// missing it returns a text that no expected body equals, so the comparison fails readably instead
// of substr throwing.
std::string Body(const std::string& page)
{
    const std::size_t begin = page.find("<main lang=\"es\">\n");
    const std::size_t end = page.find("</main>");
    return begin == std::string::npos || end == std::string::npos ? "(no body)" : page.substr(begin, end - begin);
}

} // namespace

// Compares the whole body, so it also fixes the layout: a paragraph for each line, stress marked
// in both the spelling and the reading, and the comma inside the word's span but outside its ruby.
TEST(StudySheetCli, WritesTheSheetOfTheDocument)
{
    ScratchFolder folder;
    const std::string output = folder.Path("llama.html");
    const ProgramRun run = RunProgram(Program,
                                      {"--html", "--table", Fixtures + "/table.txt", Fixtures + "/llama.txt", output});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out + run.err, "");
    // A page that cannot be read becomes an empty string, which fails the expectations below
    // rather than throwing.
    const std::string page = ReadBytes(output).value_or("");
    // No byte-order mark: the page says what it is.
    EXPECT_TRUE(page.starts_with("<!DOCTYPE html>\n")) << page;
    // The title is the input's file name without its folder, not the name of the output.
    EXPECT_NE(page.find("<title>llama.txt</title>"), std::string::npos);
    // The document's mark is not text; its empty second line is kept.
    EXPECT_EQ(Body(page), "<main lang=\"es\">\n"
                          "<p><span class=\"w\"><ruby><span class=\"stress\">Lla</span>ma"
                          "<rt lang=\"ja\"><span class=\"stress\">ジア</span>mア</rt></ruby></span></p>\n"
                          "<p></p>\n"
                          "<p><span class=\"w\"><ruby><span class=\"stress\">CO</span>LA"
                          "<rt lang=\"ja\"><span class=\"stress\">コ</span>ラ</rt></ruby>,</span> <wbr>"
                          "<span class=\"w\"><ruby><span class=\"stress\">ca</span>ña"
                          "<rt lang=\"ja\"><span class=\"stress\">カ</span>ニャ</rt></ruby></span></p>\n");
    // Nothing but the page may remain, so a temporary file left behind fails here.
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"llama.html"});
}

TEST(StudySheetCli, StandardStreamsAndTheTitle)
{
    ScratchFolder folder;
    RunSettings settings;
    // The literal is split because a hex escape takes all hex digits that follow: unsplit, the "c"
    // of "cola" would join \xBF.
    settings.input = "\xEF\xBB\xBF"
                     "cola\r\n";
    // The relative name notas.html below is then created in the scratch folder.
    settings.folder = folder.Root();
    const ProgramRun toOutput = RunProgram(Program, {"--html", "--table", Fixtures + "/table.txt"}, settings);
    EXPECT_EQ(toOutput.status, 0) << toOutput.err;
    EXPECT_TRUE(toOutput.out.starts_with("<!DOCTYPE html>\n"));
    EXPECT_NE(toOutput.out.find("<title>tasquelo-readings</title>"), std::string::npos);
    EXPECT_NE(toOutput.out.find(
                  "<ruby><span class=\"stress\">co</span>la<rt lang=\"ja\"><span class=\"stress\">コ</span>ラ</rt>"),
              std::string::npos);

    // Standard input has no name to offer, so the title comes from the output without its
    // extension: notas.html gives notas. With no files named, as above, it is the program's own
    // name.
    const ProgramRun toFile = RunProgram(Program, {"--html", "--table", Fixtures + "/table.txt", "-", "notas.html"},
                                         settings);
    EXPECT_EQ(toFile.status, 0) << toFile.err;
    EXPECT_NE(ReadBytes(folder.Path("notas.html")).value_or("").find("<title>notas</title>"), std::string::npos);
}

TEST(StudySheetCli, FailuresWriteNothing)
{
    ScratchFolder folder;
    WriteBytes(folder.Path("in.txt"), "cola");
    const std::string table = Fixtures + "/table.txt";
    // Status 1 stands for a file that cannot be read or written, 2 for options that do not go
    // together.
    const struct {
        const char* name;
        std::vector<std::string> args;
        int status;
    } cases[] = {
        {"missing input", {"--html", "--table", table, folder.Path("missing.txt"), folder.Path("out.html")}, 1},
        {"input that is a folder", {"--html", "--table", table, folder.Root(), folder.Path("out.html")}, 1},
        {"output in a missing folder",
         {"--html", "--table", table, folder.Path("in.txt"), folder.Path("no/out.html")},
         1},
        {"missing table",
         {"--html", "--table", folder.Path("none.txt"), folder.Path("in.txt"), folder.Path("out.html")},
         1},
        {"with --check", {"--html", "--check", table}, 2},
    };
    for (const auto& c : cases) {
        const ProgramRun run = RunProgram(Program, c.args);
        EXPECT_EQ(run.status, c.status) << c.name << ": " << run.err;
        // Only the presence of a message is required, not its wording.
        EXPECT_NE(run.err, "") << c.name;
        EXPECT_EQ(run.out, "") << c.name;
        // The folder is shared by the cases, so this shows that neither an output nor a temporary
        // file was left by this case or an earlier one.
        EXPECT_EQ(folder.Entries(), std::vector<std::string>{"in.txt"}) << c.name;
    }
}
