// Random documents through real files: loading then saving gives exactly the
// bytes the format asks for, and a saved document loads back as the same text.
//
// The generator builds each file from lines it chose itself, so the expected
// editor text comes from those lines, not from the code under test.

#include "CommandHarness.h"
#include "support/ProgramTexts.h"
#include "support/ScratchFolder.h"

#include "document/DiskDocumentFiles.h"

#include <gtest/gtest.h>

#include <random>

using namespace tasquelo;
using namespace tasquelo::test;

namespace {

struct GeneratedFile {
    std::string bytes;
    bool marked = false;
    std::vector<std::string> lines; // as the editor should get them
};

class DocumentGenerator {
public:
    explicit DocumentGenerator(unsigned seed) : random_(seed) {}

    GeneratedFile Next()
    {
        GeneratedFile file;
        file.marked = Chance(3, 4);
        const int lineCount = Pick(0, 6);
        std::string previousEnd;
        for (int i = 0; i < lineCount; ++i) {
            std::string line = Line();
            const bool last = i + 1 == lineCount;
            // A file's last line only exists when it has bytes or a line end
            // follows it; an empty last line needs that line end.
            std::string end = last && !Chance(1, 2) && !(line.empty() && lineCount > 1) ? "" : LineEnd();
            // CR, an empty line, then LF reads as one CR LF: avoid writing
            // that, since it is one line break, not two.
            if (previousEnd == "\r" && line.empty() && end == "\n")
                end = "\r\n";
            file.bytes += line + end;
            file.lines.push_back(line);
            previousEnd = end;
        }
        if (file.marked)
            file.bytes.insert(0, Bom);
        if (Chance(1, 4)) {
            // Ctrl-Z ends the file; whatever follows it must not be read.
            file.bytes += '\x1A';
            file.bytes += Line() + "\r\n" + Line();
        }
        // A lone empty line and no line at all look the same to the editor.
        if (file.lines.size() == 1 && file.lines[0].empty())
            file.lines.clear();
        // A first line that happens to start with the mark counts as marked.
        if (!file.marked && !file.lines.empty() && file.lines[0].starts_with(Bom)) {
            file.marked = true;
            file.lines[0].erase(0, Bom.size());
        }
        return file;
    }

private:
    bool Chance(int in, int of) { return std::uniform_int_distribution<int>(1, of)(random_) <= in; }
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    std::string LineEnd()
    {
        static const char* const ends[] = {"\r\n", "\n", "\r"};
        return ends[Pick(0, 2)];
    }

    // Spanish, Japanese, invalid UTF-8 and control bytes, never a line end or
    // Ctrl-Z.
    std::string Line()
    {
        // clang-format off
        static const std::string_view pieces[] = {
            "a", "Hola", " ", "ñ", "¿Qué?", "canción", "カタカナ", "\t",
            "\x80", "\xC3", "\xE3\x82", "\xFF", "\xF8\x88\x80\x80\x80", "\xED\xA0\x80", // not UTF-8
            "\x83\x7A", // Shift_JIS
            std::string_view("\0", 1), Bom,
        };
        // clang-format on
        std::string line;
        const int count = Chance(1, 5) ? 0 : Pick(1, 12);
        for (int i = 0; i < count; ++i)
            line += pieces[Pick(0, static_cast<int>(std::size(pieces)) - 1)];
        return line;
    }

    std::mt19937 random_;
};

std::string EditorTextOf(const std::vector<std::string>& lines)
{
    if (lines.size() == 1)
        return lines[0];
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

} // namespace

TEST(RoundTrip, RandomDocumentsLoadAndSaveAsTheFormatSays)
{
    ScratchFolder folder;
    const std::string original = folder.Path("original.txt");
    const std::string saved = folder.Path("guardado.txt");
    for (unsigned seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const GeneratedFile file = DocumentGenerator(seed).Next();
        WriteBytes(original, file.bytes);
        const std::string expected = EditorTextOf(file.lines);

        DiskDocumentFiles disk;
        CommandHarness h(disk);
        if (!file.marked)
            h.user.answers = {Answer::Yes};
        h.commands.OpenFromCommandLine(original);
        EXPECT_TRUE(h.user.AllUsed());
        ASSERT_EQ(h.editor.text, expected) << testing::PrintToString(file.bytes);

        ASSERT_TRUE(h.commands.SaveToFile(saved));
        ASSERT_EQ(ReadBytes(saved), Bom + expected);

        h.editor.SetText("otro texto");
        h.user.shown.clear();
        h.commands.OpenFromCommandLine(saved);
        EXPECT_TRUE(h.user.shown.empty()) << "a saved document carries the mark";
        ASSERT_EQ(h.editor.text, expected);
        EXPECT_FALSE(h.state.DocModified);
    }
}
