#pragma once

#include "support/ProgramTexts.h"

#include <string>

namespace tasquelo::test {

// The reader the build made, and the fixtures its tests read.
inline const std::string Program = TASQUELO_READINGS_PROGRAM;
inline const std::string Fixtures = TASQUELO_CLI_FIXTURES;
// The byte-order mark, under the name the reader's tests know it by.
inline const std::string& Mark = Bom;
// The fixture table: o reads オ, la reads ラ.
inline const std::string Table = Fixtures + "/table.txt";
// What the reader writes for the input "ola" with that table.
inline const std::string Ola = Mark + "ola\r\n\xE3\x82\xAA\xE3\x83\xA9\r\n";

} // namespace tasquelo::test
