#pragma once

#include <string>
#include <string_view>

namespace tasquelo {

// Replaces every character by its Unicode simple (one-to-one, locale-free)
// lowercase: "ÁRBOL" -> "árbol", "İ" -> "i", "Σ" -> "σ". Bytes that are not a
// well-formed UTF-8 scalar value pass through untouched, so the number of
// characters never changes.
std::string LowerCase(std::string_view text);

// Same, appending to `out`.
void AppendLowerCase(std::string_view text, std::string& out);

} // namespace tasquelo
