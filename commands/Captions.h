#pragma once

#include <string>
#include <string_view>

namespace tasquelo {

// The window caption when no document file is named; after a file's name
// and " - " when one is.
inline constexpr std::string_view MainCaption = "Morelvi v1.02";
// The application title: task-bar text and the caption of information boxes.
inline constexpr std::string_view ApplicationTitle = "Tasquelo";

// The window caption while a document file is named:
// "notas.txt - Morelvi v1.02".
std::string DocumentCaption(std::string_view docFileName);

} // namespace tasquelo
