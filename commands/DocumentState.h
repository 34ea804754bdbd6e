#pragma once

#include <string>

namespace tasquelo {

// The document state that lives for the whole process.
struct DocumentState {
    std::string DocFileName; // the path's bytes (UTF-8 as a rule); empty when the document has no file
    bool DocModified = false;
};

} // namespace tasquelo
