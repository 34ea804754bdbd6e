#pragma once

#include "text/LineReader.h"

#include <string_view>
#include <vector>

namespace tasquelo::test {

// Every line of `bytes`, as LineReader gives them, to compare with a list.
inline std::vector<std::string_view> SplitLines(std::string_view bytes)
{
    std::vector<std::string_view> lines;
    LineReader reader(bytes);
    while (!reader.AtEnd())
        lines.push_back(reader.ReadLine());
    return lines;
}

} // namespace tasquelo::test
