#pragma once

namespace tasquelo {

// Which of the standard streams the program was started without
// (`tasquelo-readings - out.txt <&-`).
struct ClosedStandardStreams {
    bool input = false;
    bool output = false;
};

// Opens /dev/null on every standard descriptor (0, 1, 2) that is closed, so
// that no file the program opens later takes its number: a temporary output
// file on descriptor 0 would be read back as the input. Returns which were
// closed, for the program to fail when it needs them.
ClosedStandardStreams ReserveStandardDescriptors();

} // namespace tasquelo
