#pragma once

#include "support/ProgramTexts.h"

#include <string>
#include <vector>

namespace tasquelo::test {

// A file's bytes and the lines they hold, as every reader of files in this
// program splits them: a line ends at CR LF, a lone LF or a lone CR (LF then CR
// is two line ends); a line end after the last line starts no new line, each
// further one gives an empty line; a byte 26 ends the file. The lines are raw:
// a byte-order mark stays on the first line, and every byte is kept.
//
// The line reader, the document format and the command-line reader each run
// their own reader over these cases and compare with what their layer makes
// of `lines`, so that no layer can split a file differently from the others.
struct LineEndingCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

inline const std::vector<LineEndingCase>& LineEndingCases()
{
    using namespace std::string_literals;
    // clang-format off
    static const std::vector<LineEndingCase> cases = {
        {"empty file: no line", "", {}},
        {"one line without a line end", "ola", {"ola"}},
        {"CR LF after the last line adds no line", "ola\r\n", {"ola"}},
        {"LF after the last line adds no line", "ola\n", {"ola"}},
        {"CR after the last line adds no line", "ola\r", {"ola"}},
        {"CR LF between lines", "ola\r\nla", {"ola", "la"}},
        {"CR, LF and CR LF all end lines", "a\rb\nc\r\nd", {"a", "b", "c", "d"}},
        {"LF then CR is two line ends", "a\n\r", {"a", ""}},
        {"CR then CR LF is two line ends", "a\r\r\nb", {"a", "", "b"}},
        {"each further line end gives an empty line", "a\r\n\r\n", {"a", ""}},
        {"a line end alone is one empty line", "\r\n", {""}},
        {"LF CR alone is two empty lines", "\n\r", {"", ""}},
        {"an empty first line is kept", "\nola", {"", "ola"}},
        {"byte 26 ends the file", "a\x1A" "b\r\nc", {"a"}},
        {"byte 26 first: no line", "\x1A" "a", {}},
        {"the mark alone", Bom, {Bom}},
        {"marked line with its line end", Bom + "ola\r\n", {Bom + "ola"}},
        {"marked empty first line", Bom + "\r\nola", {Bom, "ola"}},
        {"marked, every kind of line end", Bom + "a\nb\rc\r\n", {Bom + "a", "b", "c"}},
        {"marked, byte 26", Bom + "a\x1A" "b\r\nc", {Bom + "a"}},
        {"a mark on a later line is text", "o\r\n" + Bom + "o", {"o", Bom + "o"}},
        {"half a mark is text", "\xEF\xBB" "a", {"\xEF\xBB" "a"}},
        {"invalid UTF-8 is kept", "\xFF" "a\xC3", {"\xFF" "a\xC3"}},
        {"Shift_JIS bytes are kept", "\x83\x7A\x83\x93\r\nx", {"\x83\x7A\x83\x93", "x"}},
        {"a NUL byte is text", "a\0b\r\n"s, {"a\0b"s}},
    };
    // clang-format on
    return cases;
}

} // namespace tasquelo::test
