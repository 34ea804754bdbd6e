/*
 * Checks the parsing of a whole table field into a 32-bit number, with its signs and base
 * prefixes, and the cut of such a number to 16 bits.
 */
#include "table/NumberField.h"

#include <gtest/gtest.h>

using namespace tasquelo;

TEST(NumberField, ReadsEveryAcceptedForm)
{
    // Digits after a base prefix may fill all 32 bits and are taken as a bit pattern, so $FFFFFFFF
    // is -1. A plain decimal must fit the signed range: 2147483648 is refused below.
    struct Case {
        std::string field;
        std::int32_t value;
        // clang-format off
    } cases[] = {
        {"1", 1}, {"+2", 2}, {"-1", -1}, {"007", 7},
        {" \t 3", 3},
        {"$1F", 31}, {"x1f", 31}, {"X1F", 31}, {"0x10", 16}, {"0X10", 16},
        {"%101", 5}, {"&17", 15},
        {"-$10", -16},
        {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
        {"$FFFFFFFF", -1}, {"$80000000", INT32_MIN}, {"%11111111111111111111111111111111", -1},
        {"&37777777777", -1},
        {"0", 0}, {"0000000000000000000000000000042", 42},
    };
    // clang-format on
    for (const auto& c : cases) {
        const auto parsed = ParseNumberField(c.field);
        // Stops the test before an empty result is dereferenced.
        ASSERT_TRUE(parsed.has_value()) << c.field;
        EXPECT_EQ(*parsed, c.value) << c.field;
    }
}

TEST(NumberField, RejectsWhatIsNotANumber)
{
    // clang-format off
    for (const std::string field : {"", " ", "\t", "x", "$", "0x", "%", "&", "+", "-", "1 ", "1\t", "1a", "x1Z",
                                    "%102", "&8", "+ 1", "--1", "+-1", "$-1", "x+1", "1.0", "2147483648", "-2147483649",
                                    "$100000000", "99999999999999999999", "\xEF\xBB\xBF" "1", "１"}) {
        EXPECT_FALSE(ParseNumberField(field).has_value()) << testing::PrintToString(field);
    }
    // clang-format on
}

TEST(NumberField, KeepsTheLow16BitsTwosComplement)
{
    EXPECT_EQ(TruncateTo16Bits(65537), 1);
    // 40000 has bit 15 set, so it reads as 40000 - 65536 = -25536.
    EXPECT_EQ(TruncateTo16Bits(40000), -25536);
    EXPECT_EQ(TruncateTo16Bits(65536), 0);
    EXPECT_EQ(TruncateTo16Bits(-1), -1);
    EXPECT_EQ(TruncateTo16Bits(-65535), 1);
}
