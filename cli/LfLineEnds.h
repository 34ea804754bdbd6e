#pragma once

#include <string>
#include <string_view>

namespace tasquelo {

// A piece of the reading command's output with LF line ends instead of CR LF.
// Every CR in that output starts a CR LF: a CR in the input ends its line, and
// a table cannot hold one in a reading, so dropping each CR is exact however
// the output is cut into pieces.
std::string WithLfLineEnds(std::string_view piece);

// The same into `out`, replacing what it held: one buffer serves every piece.
void AssignWithLfLineEnds(std::string_view piece, std::string& out);

} // namespace tasquelo
