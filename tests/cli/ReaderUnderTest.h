#pragma once

#include <string>

namespace tasquelo::test {

// The reader the build made, and the fixtures its tests read.
inline const std::string Program = TASQUELO_READINGS_PROGRAM;
inline const std::string Fixtures = TASQUELO_CLI_FIXTURES;
inline const std::string Mark = "\xEF\xBB\xBF";
// The fixture table: o reads オ, la reads ラ.
inline const std::string Table = Fixtures + "/table.txt";
// What the reader writes for the input "ola" with that table.
inline const std::string Ola = Mark + "ola\r\n\xE3\x82\xAA\xE3\x83\xA9\r\n";

} // namespace tasquelo::test
