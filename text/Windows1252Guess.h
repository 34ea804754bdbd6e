#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tasquelo {

// Tells, from a file's bytes handed over in pieces of any size, whether the
// file looks like Windows-1252 (or Latin-1) rather than UTF-8: not one
// well-formed multi-byte sequence in it, but at least one byte A0-FF, which
// in those encodings are the accented letters, ñ, ¡ and ¿. Text in UTF-8
// with a single accent has a multi-byte sequence; plain ASCII has no such
// byte. The byte-order mark at the very start is no evidence either way.
class Windows1252Guess {
public:
    void Feed(std::string_view piece);
    // After the last piece.
    bool LooksLikeWindows1252() const;

private:
    // The start of a sequence cut off by the end of the last piece.
    std::string pending_;
    std::size_t fed_ = 0; // bytes fed before `pending_`
    bool sawMultiByte_ = false;
    bool sawHighByte_ = false;
};

} // namespace tasquelo
