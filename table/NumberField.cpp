#include "table/NumberField.h"

#include <charconv>
#include <system_error>
#include <utility>

namespace tasquelo {

namespace {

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
    // from_chars takes the digits alone: no space, sign or prefix, and for an
    // unsigned type no minus either, so "$-1" and "--1" are no numbers.
    std::uint32_t magnitude = 0;
    const char* const end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, magnitude, base);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    const std::uint32_t limit = base != 10 ? 0xFFFFFFFFu : negative ? 0x80000000u : 0x7FFFFFFFu;
    if (magnitude > limit)
        return std::nullopt;
    // Work modulo 2^32 so that "$FFFFFFFF" is -1 and a sign applies to it too.
    std::uint32_t bits = magnitude;
    if (negative)
        bits = 0u - bits;
    return static_cast<std::int32_t>(bits);
}

std::int16_t TruncateTo16Bits(std::int32_t value)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(value) & 0xFFFFu));
}

} // namespace tasquelo
