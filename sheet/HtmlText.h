#pragma once

#include <string>
#include <string_view>

namespace tasquelo {

// Appends `text` to an HTML page as text: & < > " ' become references, and
// what a page may not hold (bytes that are not UTF-8, control characters
// other than tab) becomes U+FFFD. The document itself keeps its bytes; the
// page only shows them.
void AppendHtmlText(std::string_view text, std::string& out);

} // namespace tasquelo
