#pragma once

#include <cstdint>

namespace tasquelo {

// Whether a line may not start with `scalar`: what closes (, . ; : ! ? ) »)
// and what follows a number (%). A space before it does not part it from
// what it closes: "un 12 %" breaks before the 12.
bool StaysWithWhatItCloses(std::int32_t scalar);

} // namespace tasquelo
