/*
 * Keeps the latest caption and counts close requests, closing nothing, for tests to read.
 */
#pragma once

#include "document/DocumentWindow.h"

#include <string>

namespace tasquelo::test {

class FakeWindow : public DocumentWindow {
public:
    void SetCaption(std::string_view text) override { caption = text; }
    void RequestClose() override { ++closeRequests; }

    // A declined first load must leave exactly this text.
    std::string caption = "Morelvi v1.02";
    int closeRequests = 0;
};

} // namespace tasquelo::test
