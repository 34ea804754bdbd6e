/*
 * Searches backwards, so the first certain line end met is the last one in the data.
 */
#include "text/LinesInChunks.h"

namespace tasquelo {

std::size_t AfterLastSureLineEnd(std::string_view data, std::size_t from)
{
    std::size_t pos = data.size();
    while (pos > from) {
        --pos;
        // For "a\nb\r" the final CR is passed over and the cut is 2.
        if (data[pos] == '\n' || (data[pos] == '\r' && pos + 1 < data.size()))
            return pos + 1;
    }
    return 0;
}

} // namespace tasquelo
