#pragma once

#include "commands/EditorText.h"
#include "support/InsertLines.h"
#include "text/LineBreaks.h"

#include <functional>
#include <string>
#include <utility>

namespace tasquelo::test {

// The editor as the commands see it, holding the text as bytes and raising
// its change event the way the window's editor does.
class FakeEditor : public EditorText {
public:
    explicit FakeEditor(std::function<void()> onChange = {}) : onChange_(std::move(onChange)) {}

    std::string GetText() const override { return text; }
    void SetText(std::string_view newText) override
    {
        std::string normalized = NormalizeLineBreaks(newText);
        if (normalized == text)
            return;
        text = std::move(normalized);
        Changed();
    }
    void ReplaceAll(std::string_view newText) override
    {
        text = std::string(newText);
        Changed();
    }
    void InsertLines(const LineInsertions& lines) override
    {
        if (lines.Empty())
            return;
        text = test::InsertLines(text, lines);
        Changed();
    }
    void SelectAll() override {}
    std::string SelectedText() const override { return {}; }

    std::string text;
    int changes = 0; // change events raised

private:
    void Changed()
    {
        ++changes;
        if (onChange_)
            onChange_();
    }

    std::function<void()> onChange_;
};

} // namespace tasquelo::test
