// A document that is not UTF-8 but Windows-1252: the reader writes what it
// can and says why its accented words read wrong.

#include "tests/cli/IsolatedReader.h"
#include "tests/cli/ReaderUnderTest.h"
#include "tests/cli/RunProgram.h"

#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tasquelo::test;

namespace {

// "caña" in Windows-1252 and in UTF-8.
const std::string Windows1252Cana = "ca\xF1"
                                    "a\r\n";
// The literal is split because \x takes every hex digit that follows: unsplit, the a would join B1
// and make one escape too large for a char.
const std::string Utf8Cana = "ca\xC3\xB1"
                             "a\r\n";

// Counts LF bytes, so text after the last one adds nothing: two lines with only the first ended
// give 1.
std::size_t Lines(const std::string& text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

} // namespace

TEST(EncodingWarningCli, OneWarningForWindows1252AndTheOutputStillWritten)
{
    ScratchFolder folder;
    WriteBytes(folder.Path("latin.txt"), Windows1252Cana);
    // The lone F1 byte comes out in two ways: the plain output copies it unchanged into both the
    // line and its reading, while the HTML has EF BF BD, the UTF-8 form of U+FFFD, in its place.
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string written; // in the output file
    } cases[] = {
        {"the readings",
         {"--table", Table, folder.Path("latin.txt"), folder.Path("out.txt")},
         Mark
             + "ca\xF1"
               "a\r\n\xE3\x82\xAB\xF1\xE3\x82\xA2\r\n"},
        // The word stays whole: one ruby, not "ca" and "a" around the byte.
        {"the study sheet",
         {"--html", "--table", Table, folder.Path("latin.txt"), folder.Path("out.txt")},
         "<ruby><span class=\"stress\">ca</span>\xEF\xBF\xBD"
         "a<rt lang=\"ja\"><span class=\"stress\">\xE3\x82\xAB</span>\xEF\xBF\xBD\xE3\x82\xA2</rt></ruby>"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = RunIsolatedReader(Program, c.args);
        EXPECT_EQ(run.status, 0) << c.name << ": " << run.err;
        EXPECT_EQ(run.out, "") << c.name;
        // The check below looks only at how the message starts; this count catches a second
        // warning after it.
        EXPECT_EQ(Lines(run.err), 1u) << c.name << ": " << run.err;
        EXPECT_TRUE(run.err.starts_with("tasquelo-readings: warning: " + folder.Path("latin.txt")
                                        + " is not UTF-8 but looks like Windows-1252"))
            << c.name << ": " << run.err;
        // An output file that cannot be read counts as empty text, so the search fails for this
        // case and the loop goes on to the next.
        EXPECT_NE(ReadBytes(folder.Path("out.txt")).value_or("").find(c.written), std::string::npos) << c.name;
    }
}

TEST(EncodingWarningCli, NoneForUtf8OrAscii)
{
    // The last row is the counterpart: it shows that a run fed through standard input does report
    // the warning, so silence in the other rows means something.
    const struct {
        const char* name;
        std::string input;
        bool warned;
    } cases[] = {
        {"UTF-8 with an accent", Mark + Utf8Cana, false},
        {"UTF-8 without the mark", Utf8Cana, false},
        {"ASCII", "cola\r\n", false},
        {"Windows-1252 on standard input", Windows1252Cana, true},
    };
    for (const auto& c : cases) {
        RunSettings settings;
        settings.input = c.input;
        const ProgramRun run = RunIsolatedReader(Program, {"--table", Table}, settings);
        EXPECT_EQ(run.status, 0) << c.name << ": " << run.err;
        EXPECT_EQ(run.err, c.warned ? "tasquelo-readings: warning: standard input is not UTF-8 but looks like "
                                      "Windows-1252; its accented letters cannot be read (iconv -f WINDOWS-1252 "
                                      "-t UTF-8 converts it)\n"
                                    : "")
            << c.name;
    }
}
