#include "cli/LfLineEnds.h"

#include <algorithm>

namespace tasquelo {

std::string WithLfLineEnds(std::string_view piece)
{
    std::string lf;
    lf.reserve(piece.size());
    std::copy_if(piece.begin(), piece.end(), std::back_inserter(lf), [](char c) { return c != '\r'; });
    return lf;
}

} // namespace tasquelo
