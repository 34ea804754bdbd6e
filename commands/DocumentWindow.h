#pragma once

#include <string_view>

namespace tasquelo {

// What the document commands need from the main window besides its editor and
// its boxes.
class DocumentWindow {
public:
    virtual ~DocumentWindow() = default;

    virtual void SetCaption(std::string_view caption) = 0;
    // Asks the window to close; the close request then decides (CloseRequested).
    virtual void RequestClose() = 0;
};

} // namespace tasquelo
