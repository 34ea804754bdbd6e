#pragma once

#include <string>

namespace tasquelo {

// The hidden file a replacement is written to before it is renamed over its
// target. Should SIGINT, SIGTERM or SIGHUP end the run meanwhile, the file is
// removed before the signal takes its usual course: an interrupted run leaves
// nothing behind. One at a time.
class TemporaryFile {
public:
    // Creates a file from the mkstemp pattern `path` (its "XXXXXX" replaced);
    // returns its descriptor, or -1 with errno set.
    static int Create(std::string& path);
    // Renames the file, now finished, to `target`; returns rename's result.
    static int RenameTo(const std::string& target);
    // Removes the file.
    static void Remove();
};

} // namespace tasquelo
