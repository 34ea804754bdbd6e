#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tasquelo {

// Reads a rule's number field: leading spaces and TABs, an optional sign, an
// optional base prefix ($, x, X, 0x, 0X hexadecimal; % binary; & octal), then
// at least one digit of that base and nothing after it. Decimal values must fit
// a signed 32-bit integer; the other bases take 0..FFFFFFFF, where 80000000 and
// up stand for the negative numbers. Returns the 32-bit value, or nothing when
// the field is not a number.
std::optional<std::int32_t> ParseNumberField(std::string_view field);

// The low 16 bits of `value`, two's complement: 65537 -> 1, 40000 -> -25536.
std::int16_t TruncateTo16Bits(std::int32_t value);

} // namespace tasquelo
