/*
 * Keeps the last caption set and counts close requests without closing anything.
 */
#pragma once

#include "commands/DocumentWindow.h"
#include "support/ProgramTexts.h"

#include <string>

namespace tasquelo::test {

class FakeWindow : public DocumentWindow {
public:
    void SetCaption(std::string_view text) override { caption = text; }
    void RequestClose() override { ++closeRequests; }

    // Starts as Caption, which a declined load must leave in place.
    std::string caption = Caption;
    int closeRequests = 0;
};

} // namespace tasquelo::test
