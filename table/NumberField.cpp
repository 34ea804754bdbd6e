/*
 * Reads a number by stripping the field from the front: blanks, sign, base prefix, then digits
 * gathered in 64 bits under a limit that depends on base and sign. Narrowing to 16 bits is a
 * separate step for the caller.
 */
#include "table/NumberField.h"

namespace tasquelo {

namespace {

int DigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // Above every base, so the caller's one test against the base refuses both a non-digit and a
    // digit too large, such as 8 in octal.
    return 99;
}

// Splits off the base prefix; returns the base and what follows the prefix.
std::pair<int, std::string_view> TakeBase(std::string_view text)
{
    if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X'))
        return {16, text.substr(1)};
    if (text.starts_with("0x") || text.starts_with("0X"))
        return {16, text.substr(2)};
    if (text.starts_with('%'))
        return {2, text.substr(1)};
    if (text.starts_with('&'))
        return {8, text.substr(1)};
    return {10, text};
}

} // namespace

std::optional<std::int32_t> ParseNumberField(std::string_view field)
{
    const std::size_t first = field.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return std::nullopt;
    field.remove_prefix(first);

    bool negative = false;
    if (field.starts_with('+') || field.starts_with('-')) {
        negative = field.front() == '-';
        field.remove_prefix(1);
    }
    const auto [base, digits] = TakeBase(field);
    if (digits.empty())
        return std::nullopt;

    // Decimal reaches one further below zero: -2147483648 passes, 2147483648 does not.
    const std::uint64_t limit = base != 10 ? 0xFFFFFFFFu : negative ? 0x80000000u : 0x7FFFFFFFu;
    std::uint64_t magnitude = 0;
    for (const char c : digits) {
        const int digit = DigitValue(c);
        if (digit >= base)
            return std::nullopt;
        magnitude = magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        // Tested after each digit, so the next multiplication starts from at most FFFFFFFF and
        // cannot overflow 64 bits.
        if (magnitude > limit)
            return std::nullopt;
    }
    // Work modulo 2^32 so that "$FFFFFFFF" is -1 and a sign applies to it too.
    std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
    // Unsigned negation wraps: "-$FFFFFFFF" gives 1, and 80000000 stays itself, the lowest value.
    if (negative)
        bits = 0u - bits;
    return static_cast<std::int32_t>(bits);
}

std::int16_t TruncateTo16Bits(std::int32_t value)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(value) & 0xFFFFu));
}

} // namespace tasquelo
