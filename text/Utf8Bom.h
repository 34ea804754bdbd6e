#pragma once

#include <string_view>

namespace tasquelo {

// The three bytes that begin the rule file and every saved document.
inline constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

inline bool StartsWithBom(std::string_view bytes)
{
    return bytes.substr(0, Utf8Bom.size()) == Utf8Bom;
}

} // namespace tasquelo
