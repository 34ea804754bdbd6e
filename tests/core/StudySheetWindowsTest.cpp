// A long line's paragraph is made a window at a time; these pin that the
// windows, cut small here, give the paragraph of the line read whole.

#include "sheet/KeptReading.h"
#include "sheet/StudySheet.h"
#include "support/SheetTexts.h"

#include <gtest/gtest.h>

#include <string>

using namespace tasquelo;
using tasquelo::test::Repeated;

namespace {
// clang-format off

// Rules that reach over a cut: "o m" spans a space; "qu" looks at the u
// without consuming it; "x" swallows the 79 characters after it unseen;
// "zz" ends the line's reading. A cut at any space here reads the "o m"
// there apart, and one after "x" or "zz" reads what they swallowed.
const ReadingTable FarReachingTable{{
    {"o m", "オン", 3}, {"qu", "ク", 1}, {"u", "ウ", 1}, {"x", "[x]", 80}, {"zz", "<end>", -1},
    {"ca", "カ", 2}, {"sa", "サ", 2}, {"ma", "マ", 2}, {"no", "ノ", 2}, {"e", "エ", 1},
    {"a", "ア", 1}, {"o", "オ", 1}, {"m", "ム", 1}, {"n", "ン", 1}, {"c", "ク", 1}, {"s", "ス", 1},
    // clang-format on
}};

std::string Page(std::string_view text, std::size_t windowBytes)
{
    const Transcriber transcriber = *Transcriber::Build(FarReachingTable);
    std::string page;
    StudySheetWriter sheet(
        transcriber, "t",
        [&](std::string_view piece) {
            page += piece;
            return IoResult<>();
        },
        std::size_t{1} << 16, windowBytes);
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        sheet.TakeLine(text.substr(start, end - start));
        start = end + 1;
    }
    sheet.Finish();
    return page;
}

} // namespace

TEST(StudySheetWindows, ALongLineReadsAsOneReadWhole)
{
    const struct {
        const char* name;
        std::string line;
    } cases[] = {
        {"a rule over the space at every cut", Repeated("como mano casa ", 40)},
        {"a look ahead and a rule that swallows the next word's start", Repeated("queso x casa que x  mano ", 30)},
        {"runs of spaces, points and abbreviations around the cuts",
         Repeated("casa.  p. ej. EE. UU.\t1.500 n.\xC2\xBA 3 ", 30)},
        {"combining marks and letters of two bytes", Repeated("ni\xC3\xB1o na\xCC\x83o\xCC\x81 c\xC3\xA1sa ", 40)},
        {"a negative Advance early: the rest reads as nothing", "casa zz " + Repeated("mano como ", 60)},
        {"a negative Advance past several windows", Repeated("mano como ", 60) + "zz" + Repeated(" casa", 60)},
        {"one word longer than a window", "casa " + Repeated("ma", 400) + " como mano"},
        {"no space at all", Repeated("\xE3\x81\x8B", 300)},
    };
    for (const auto& c : cases) {
        const std::string whole = Page(c.line, std::size_t{1} << 30);
        for (const std::size_t window : {std::size_t{1}, std::size_t{70}, std::size_t{97}, std::size_t{256}})
            EXPECT_EQ(Page(c.line, window), whole) << c.name << ", windows of " << window;
    }
}

TEST(StudySheetWindows, TheReadingLineOfALongLineIsStillLeftOut)
{
    // Its reading is longer than a reading kept whole: it is told by its
    // fingerprint. (Compared as booleans: a failure would print megabytes.)
    const std::string line = Repeated("casa mano ", 80'000);
    const std::string reading = Transcriber::Build(FarReachingTable)->TranscribeLine(line);
    ASSERT_GT(reading.size(), std::size_t{1} << 20);
    std::string changed = reading;
    changed[changed.size() / 2] = '?';
    const auto paragraphs = [](const std::string& page) {
        std::size_t count = 0;
        for (std::size_t at = page.find("<p>"); at != std::string::npos; at = page.find("<p>", at + 1))
            ++count;
        return count;
    };

    const std::size_t window = StudySheetWriter::WindowBytes;
    EXPECT_TRUE(Page(line + "\n" + reading, window) == Page(line, window));
    EXPECT_EQ(paragraphs(Page(line + "\n" + reading + "\n" + reading, window)), 2u) << "only the first is its reading";
    EXPECT_EQ(paragraphs(Page(line + "\n" + changed, window)), 2u);
}

TEST(KeptReading, TellsTheReadingWhateverItsPieces)
{
    for (const std::size_t size : {std::size_t{5}, std::size_t{3} << 20}) {
        std::string reading(size, 'a');
        for (std::size_t i = 0; i < size; ++i)
            reading[i] = static_cast<char>('a' + (i * 7 + i / 13) % 26);
        KeptReading kept;
        for (std::size_t at = 0; at < size; at += 3)
            kept.Append(std::string_view(reading).substr(at, 3));
        EXPECT_TRUE(kept.Is(reading)) << size;
        std::string other = reading;
        other.back() = '!';
        EXPECT_FALSE(kept.Is(other)) << size;
        EXPECT_FALSE(kept.Is(reading.substr(0, size - 1))) << size;
        EXPECT_FALSE(kept.Is(reading + "a")) << size;
        kept.Clear();
        EXPECT_TRUE(kept.Is(""));
    }
}
