#pragma once

#include <string>
#include <string_view>

namespace tasquelo {

inline constexpr std::string_view CrLf = "\r\n";

// Turns every lone CR and every lone LF into CR LF, as the editor does with any
// text it is given. CR LF pairs stay as they are.
std::string NormalizeLineBreaks(std::string_view text);

// True when `text` has no lone CR and no lone LF.
bool HasOnlyCrLf(std::string_view text);

} // namespace tasquelo
