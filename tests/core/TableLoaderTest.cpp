/*
 * Pins down how the bytes of a table become rules and how each failure is reported. ParseTable is
 * fed byte strings through two helpers, one that expects a table and one that expects an error.
 * LoadTableFile is given real paths in a scratch folder: first things that are not regular files,
 * then very large files whose result must equal what ParseTable makes of the same bytes. An error
 * has a fixed message, a line or reason in Where(), and, when the file could not be read, the
 * cause in io.
 */
#include "table/TableLoader.h"

#include "support/ProgramTexts.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

using namespace tasquelo;
using namespace tasquelo::test;

namespace {

// ADD_FAILURE marks the test as failed but lets it run on, so bytes that do not parse come back as
// an empty table. The ASSERT macros cannot be used here, since they need a function that returns
// void.
ReadingTable Loads(const std::string& bytes)
{
    const TableLoadResult result = ParseTable(bytes);
    if (!result) {
        ADD_FAILURE() << testing::PrintToString(bytes) << " failed: " << result.Error().Message() << " / "
                      << result.Error().Where();
        return {};
    }
    return *result;
}

// The counterpart of Loads. The error made up for bytes that load after all only gives the caller
// something to compare; the test has already failed by then.
TableError Fails(const std::string& bytes)
{
    const TableLoadResult result = ParseTable(bytes);
    if (result) {
        ADD_FAILURE() << testing::PrintToString(bytes) << " loaded";
        return {TableFailure::AccessError, 0, {}};
    }
    return result.Error();
}

// Repeats one rule, since the loader accepts duplicate patterns and only the number of lines
// matters here. A count of 0 would give the bare mark, which is a line without a TAB and not an
// empty table.
std::string Rules(int count)
{
    std::string bytes = Bom;
    for (int i = 0; i < count; ++i)
        bytes += "a\t\xE3\x82\xA2\t1\r\n";
    return bytes;
}

} // namespace

TEST(TableLoader, ReadsRulesInFileOrder)
{
    // LF, CR LF and a lone CR must each end a line, and the last line needs no end at all. A $
    // starts a hexadecimal advance, so $10 is 16.
    const ReadingTable table = Loads(Bom + "ca\t\xE3\x82\xAB\t2\nc\t\xE3\x82\xAF\t1\r\n\tX\t-1\r" + Bom + "a\t\t$10");
    ASSERT_EQ(table.TableCount(), 4u);
    EXPECT_EQ(table.rules[0], (Ttable{"ca", "\xE3\x82\xAB", 2}));
    EXPECT_EQ(table.rules[1], (Ttable{"c", "\xE3\x82\xAF", 1}));
    EXPECT_EQ(table.rules[2], (Ttable{"", "X", -1}));       // a leading TAB gives an empty pattern
    EXPECT_EQ(table.rules[3], (Ttable{Bom + "a", "", 16})); // a later mark is plain text
}

TEST(TableLoader, EmptyFileGivesEmptyTable)
{
    EXPECT_EQ(Loads("").TableCount(), 0u);
    // Byte 26 ends the text: what follows it is ignored, so this input is as empty as the one
    // above and needs no byte-order mark.
    EXPECT_EQ(Loads("\x1A"
                    "garbage")
                  .TableCount(),
              0u);
}

TEST(TableLoader, StoresTheLow16BitsOfAdvance)
{
    // The low 16 bits are read as a signed number: 65537 - 65536 = 1, 40000 - 65536 = -25536, and
    // $FFFF, which is 65535, becomes -1.
    const ReadingTable table = Loads(Bom + "a\tA\t65537\nb\tB\t40000\nc\tC\t$FFFF");
    EXPECT_EQ(table.rules[0].Advance, 1);
    EXPECT_EQ(table.rules[1].Advance, -25536);
    EXPECT_EQ(table.rules[2].Advance, -1);
}

TEST(TableLoader, ReadsTheFirstLineWhole)
{
    // The first rule's reading is 150 bytes long; cutting the line would lose
    // its advance.
    const std::string reading(150, 'k');
    const ReadingTable table = Loads(Bom + "a\t" + reading + "\t3\r\nb\tB\t1");
    ASSERT_EQ(table.TableCount(), 2u);
    EXPECT_EQ(table.rules[0], (Ttable{"a", reading, 3}));
}

TEST(TableLoader, ThreeHundredRulesLoadAndTheNextLineFailsWhateverItHolds)
{
    // The 300th line ends in CR LF here, and a line end with nothing behind it does not begin a
    // 301st line.
    EXPECT_EQ(Loads(Rules(300)).TableCount(), 300u);
    // The count is checked before the content: an empty line and 'garbage' both lack a TAB, yet
    // they give the count error.
    for (const std::string extra : {"a\tA\t1", "", "garbage"}) {
        const TableError error = Fails(Rules(300) + extra + "\r\n");
        EXPECT_EQ(error.Message(), "Too much elements on table.txt");
        EXPECT_EQ(error.Where(), "line 301: more than 300 rules");
    }
}

TEST(TableLoader, ReportsEachFaultWithItsMessageAndLine)
{
    // A mark that is not at the very start counts as missing, even if only a line end precedes it.
    // The advance is quoted as it stands, with trailing spaces and further TABs. 65536 is a valid
    // number, but its low 16 bits are 0, and an advance of 0 would never move along a line.
    struct Case {
        std::string bytes;
        std::string_view message;
        std::string where;
    } cases[] = {
        {"a\tA\t1", TableFormatError, "line 1: no byte-order mark"},
        {"\r\n" + Bom + "a\tA\t1", TableFormatError, "line 1: no byte-order mark"},
        {"\xEF\xBB", TableFormatError, "line 1: no byte-order mark"},
        {Bom, TableContentError, "line 1: no TAB"},
        {Bom + "a\tA\t1\r\n\r\n", TableContentError, "line 2: no TAB"},
        {Bom + "a\tA\t1\nb\tB", TableContentError, "line 2: no second TAB"},
        {Bom + "a\tA\t", TableContentError, "line 1: '' is not a number"},
        {Bom + "a\tA\tx1Z", TableContentError, "line 1: 'x1Z' is not a number"},
        {Bom + "a\tA\t1\tcomment", TableContentError, "line 1: '1\tcomment' is not a number"},
        {Bom + "a\tA\t1 ", TableContentError, "line 1: '1 ' is not a number"},
        {Bom + "a\tA\t0", TableContentError, "line 1: the advance '0' is 0 as a 16-bit number"},
        {Bom + "a\tA\t65536", TableContentError, "line 1: the advance '65536' is 0 as a 16-bit number"},
    };
    for (const auto& c : cases) {
        const TableError error = Fails(c.bytes);
        EXPECT_EQ(error.Message(), c.message) << testing::PrintToString(c.bytes);
        EXPECT_EQ(error.Where(), c.where) << testing::PrintToString(c.bytes);
    }
}

TEST(TableLoader, OnlyARegularFileIsATable)
{
    // None of these may block or be read without end: each is an access
    // error at once, with the system's reason.
    ScratchFolder folder;
    // Nothing ever opens the writing end, so a loader that opened this FIFO for reading in the
    // usual blocking way would hang the test.
    ASSERT_EQ(::mkfifo(folder.Path("fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", folder.Path("zero-link"));
    // A relative target is resolved from the folder that holds the link, so this reaches the FIFO
    // made above whatever the working folder is.
    std::filesystem::create_symlink("fifo", folder.Path("fifo-link"));
    std::filesystem::create_symlink("missing", folder.Path("dangling-link"));
    std::filesystem::create_directory(folder.Path("folder"));
    // A folder shares its kind with devices and FIFOs but keeps the system's own reason, so kind
    // and reason are checked separately.
    const struct {
        std::filesystem::path path;
        IoErrorKind kind;
        std::string reason;
    } cases[] = {
        {"/dev/zero", IoErrorKind::NotRegularFile, "not a regular file"},
        {"/dev/null", IoErrorKind::NotRegularFile, "not a regular file"},
        {folder.Path("zero-link"), IoErrorKind::NotRegularFile, "not a regular file"},
        {folder.Path("fifo"), IoErrorKind::NotRegularFile, "not a regular file"},
        {folder.Path("fifo-link"), IoErrorKind::NotRegularFile, "not a regular file"},
        {folder.Path("folder"), IoErrorKind::NotRegularFile, "Is a directory"},
        {folder.Path("missing"), IoErrorKind::NotFound, "No such file or directory"},
        {folder.Path("dangling-link"), IoErrorKind::NotFound, "No such file or directory"},
        {folder.Path("missing/table.txt"), IoErrorKind::NotFound, "No such file or directory"},
    };
    for (const auto& c : cases) {
        const TableLoadResult result = LoadTableFile(c.path);
        ASSERT_FALSE(result) << c.path;
        const TableError& error = result.Error();
        EXPECT_EQ(error.Message(), TableAccessError) << c.path;
        EXPECT_EQ(error.Where(), c.reason) << c.path;
        // The cause travels with the message, for the callers' hints.
        ASSERT_TRUE(error.io) << c.path;
        EXPECT_EQ(error.io->kind, c.kind) << c.path;
        // The path reported is the one the caller gave, not the target of a link.
        EXPECT_EQ(error.io->path, c.path.string());
    }
    // A link to a regular table is that table.
    folder.Write("table.txt", Rules(2));
    std::filesystem::create_symlink("table.txt", folder.Path("table-link"));
    const TableLoadResult linked = LoadTableFile(folder.Path("table-link"));
    ASSERT_TRUE(linked);
    EXPECT_EQ(linked->TableCount(), 2u);
}

TEST(TableLoader, ReadingStopsWhereTheFileCanNoLongerMatter)
{
    // Each file gives what its bytes give when parsed whole, even where it
    // goes on with 64 GB of zero bytes that are never read: after the first
    // byte of a 301st line, after a byte 26, or after the first byte that
    // shows there is no byte-order mark.
    ScratchFolder folder;
    // The 64 is widened before the shift, because 64 << 30 is 2^36 and does not fit a 32-bit int.
    constexpr std::uintmax_t Huge = std::uintmax_t{64} << 30;
    const std::string rule = "a\t\xE3\x82\xA2\t1";
    // Stops one rule short of the limit, so that a case can add the 300th itself and choose how
    // that line ends.
    std::string lines299 = Bom;
    for (int i = 0; i < 299; ++i)
        lines299 += rule + "\r\n";
    // What counts as a line end decides where the 301st line begins: CR LF is one end, but LF CR
    // is two and leaves an empty 301st line between them.
    const struct {
        const char* name;
        std::string bytes;
        bool goesOn; // followed by the zero bytes
    } cases[] = {
        {"301st line", lines299 + rule + "\r\n" + "x", true},
        {"301st line after an LF", lines299 + rule + "\n" + "x", true},
        {"301st line after a lone CR", lines299 + rule + "\r", true}, // a zero byte begins it
        {"empty 301st line", lines299 + rule + "\r\n\r\n", true},
        {"empty 301st line after CR LF CR", lines299 + rule + "\r\n\r", true},
        {"byte 26 after 300 lines", lines299 + rule + "\r\n\x1A", true},
        {"byte 26 inside the 300th line", lines299 + "a\t\xE3\x82\xA2\t1\x1A", true},
        {"300 lines, CR LF at the end", lines299 + rule + "\r\n", false},
        {"empty 301st line after LF CR, at the end", lines299 + rule + "\n\r", false},
        {"300 lines, no line end", lines299 + rule, false},
        {"a fault before the 301st line", Bom + "a\tA\n" + lines299.substr(Bom.size()) + rule + "\r\nx", true},
        {"no byte-order mark", lines299.substr(Bom.size()), true},
        {"half a byte-order mark", Bom.substr(0, 2) + rule, true},
        {"nothing but the zero bytes", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Write("table.txt", c.bytes);
        if (c.goesOn)
            std::filesystem::resize_file(path, Huge); // zero bytes that take no room
        // What the bytes give, the zero bytes included.
        std::string whole = c.bytes;
        // A few hundred zero bytes are enough to stand for the whole tail, since each outcome is
        // settled by the first of them at the latest.
        if (c.goesOn)
            whole += std::string(512, '\0');
        const TableLoadResult expected = ParseTable(whole);
        const TableLoadResult loaded = LoadTableFile(path);
        // Both must agree on success before the branch below, which looks at expected alone and
        // then takes the error or the rules from both.
        ASSERT_EQ(loaded.Ok(), expected.Ok());
        if (!expected) {
            EXPECT_EQ(loaded.Error().Message(), expected.Error().Message());
            EXPECT_EQ(loaded.Error().Where(), expected.Error().Where());
        } else {
            EXPECT_EQ(loaded->rules, expected->rules);
        }
    }
}
