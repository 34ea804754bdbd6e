#pragma once

#include <string>
#include <string_view>

namespace tasquelo {

// The window caption when no document file is named.
inline constexpr std::string_view MainCaption = "Morelvi v1.02";
// The application title: task-bar text and the caption of information boxes.
inline constexpr std::string_view ApplicationTitle = "Tasquelo";

// The document state that lives for the whole process.
struct DocumentState {
    std::string DocFileName; // the path's bytes (UTF-8 as a rule); empty when the document has no file
    bool DocModified = false;
};

} // namespace tasquelo
