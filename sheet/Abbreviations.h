#pragma once

#include "sheet/SpokenSpan.h"

#include <string_view>
#include <vector>

namespace tasquelo {

// The common abbreviations of a line, each with what a Spanish reader says
// for it (EE. UU.: Estados Unidos; n.º: número; Sr.: señor), standing alone
// (see StandsAlone). The space inside one (EE. UU., p. ej.) may be a space,
// a no-break space or nothing.
std::vector<SpokenSpan> FindSpokenAbbreviations(std::string_view line);

} // namespace tasquelo
