#include "table/TableLoader.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace tasquelo;

namespace {

const std::string Bom = "\xEF\xBB\xBF";

ReadingTable Loads(const std::string& bytes)
{
    auto result = ParseTable(bytes);
    if (const auto* error = std::get_if<TableError>(&result)) {
        ADD_FAILURE() << testing::PrintToString(bytes) << " failed: " << error->Message() << " / " << error->Where();
        return {};
    }
    return std::get<ReadingTable>(result);
}

TableError Fails(const std::string& bytes)
{
    auto result = ParseTable(bytes);
    if (!std::holds_alternative<TableError>(result)) {
        ADD_FAILURE() << testing::PrintToString(bytes) << " loaded";
        return {TableFailure::AccessError, 0, {}};
    }
    return std::get<TableError>(result);
}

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
    const ReadingTable table = Loads(Bom + "ca\t\xE3\x82\xAB\t2\nc\t\xE3\x82\xAF\t1\r\n\tX\t-1\r" + Bom + "a\t\t$10");
    ASSERT_EQ(table.TableCount(), 4u);
    EXPECT_EQ(table.rules[0], (Ttable{"ca", "\xE3\x82\xAB", 2}));
    EXPECT_EQ(table.rules[1], (Ttable{"c", "\xE3\x82\xAF", 1}));
    EXPECT_EQ(table.rules[2], (Ttable{"", "X", -1}));  // a leading TAB gives an empty pattern
    EXPECT_EQ(table.rules[3], (Ttable{Bom + "a", "", 16})); // a later mark is plain text
}

TEST(TableLoader, EmptyFileGivesEmptyTable)
{
    EXPECT_EQ(Loads("").TableCount(), 0u);
    EXPECT_EQ(Loads("\x1A" "garbage").TableCount(), 0u);
}

TEST(TableLoader, StoresTheLow16BitsOfAdvance)
{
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
    EXPECT_EQ(Loads(Rules(300)).TableCount(), 300u);
    for (const std::string extra : {"a\tA\t1", "", "garbage"}) {
        const TableError error = Fails(Rules(300) + extra + "\r\n");
        EXPECT_EQ(error.Message(), "Too much elements on table.txt");
        EXPECT_EQ(error.Where(), "line 301: more than 300 rules");
    }
}

TEST(TableLoader, ReportsEachFaultWithItsMessageAndLine)
{
    struct Case {
        std::string bytes;
        std::string_view message;
        std::string where;
    } cases[] = {
        {"a\tA\t1", "Table file format error", "line 1: no byte-order mark"},
        {"\r\n" + Bom + "a\tA\t1", "Table file format error", "line 1: no byte-order mark"},
        {"\xEF\xBB", "Table file format error", "line 1: no byte-order mark"},
        {Bom, "Invalid content in table.txt", "line 1: no TAB"},
        {Bom + "a\tA\t1\r\n\r\n", "Invalid content in table.txt", "line 2: no TAB"},
        {Bom + "a\tA\t1\nb\tB", "Invalid content in table.txt", "line 2: no second TAB"},
        {Bom + "a\tA\t", "Invalid content in table.txt", "line 1: '' is not a number"},
        {Bom + "a\tA\tx1Z", "Invalid content in table.txt", "line 1: 'x1Z' is not a number"},
        {Bom + "a\tA\t1\tcomment", "Invalid content in table.txt", "line 1: '1\tcomment' is not a number"},
        {Bom + "a\tA\t1 ", "Invalid content in table.txt", "line 1: '1 ' is not a number"},
        {Bom + "a\tA\t0", "Invalid content in table.txt", "line 1: the advance '0' is 0 as a 16-bit number"},
        {Bom + "a\tA\t65536", "Invalid content in table.txt",
         "line 1: the advance '65536' is 0 as a 16-bit number"},
    };
    for (const auto& c : cases) {
        const TableError error = Fails(c.bytes);
        EXPECT_EQ(error.Message(), c.message) << testing::PrintToString(c.bytes);
        EXPECT_EQ(error.Where(), c.where) << testing::PrintToString(c.bytes);
    }
}

TEST(TableLoader, MissingOrUnreadableFileIsAnAccessError)
{
    const auto folder = std::filesystem::temp_directory_path();
    for (const auto& path : {folder / "tasquelo-no-such-table.txt", folder}) {
        auto result = LoadTableFile(path);
        ASSERT_TRUE(std::holds_alternative<TableError>(result)) << path;
        EXPECT_EQ(std::get<TableError>(result).Message(), "Table file access error");
    }
}
