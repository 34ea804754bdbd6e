#pragma once

#include "FakeEditor.h"
#include "FakeWindow.h"
#include "RecordedLog.h"

#include "commands/DocumentCommands.h"
#include "commands/DocumentState.h"
#include "support/ProgramTexts.h"
#include "support/ScriptedInteraction.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace tasquelo::test {

// Every question the commands ask is a confirmation with the buttons that fit
// it; something shown that the test did not script for is a failure there and
// then, so the test names the box that should not have come up.
inline void ExpectShownAsScripted(const ScriptedInteraction::Shown& shown)
{
    static const std::map<std::string, QuestionButtons> buttonsFor = {
        {SaveQuestion, QuestionButtons::YesNoCancel},
        {LossWarning, QuestionButtons::OkCancel},
        {OverwriteQuestion, QuestionButtons::YesNo},
        {NotUtf8Question, QuestionButtons::YesNo},
    };
    if (shown.kind == ScriptedInteraction::Kind::Ask) {
        EXPECT_EQ(shown.caption, "確認") << shown.text;
        const auto expected = buttonsFor.find(shown.text);
        if (expected == buttonsFor.end())
            ADD_FAILURE() << "unknown question: " << shown.text;
        else
            EXPECT_EQ(static_cast<int>(shown.buttons), static_cast<int>(expected->second)) << shown.text;
    }
    EXPECT_FALSE(shown.unscripted) << "nothing scripted for: " << (shown.text.empty() ? "a file dialog" : shown.text);
}

// The commands wired to a fake editor, scripted boxes and a fake window, over
// whatever file layer the test gives them.
struct CommandHarness {
    explicit CommandHarness(DocumentFiles& files) : commands(state, editor, user, files, window, log)
    {
        user.onShown = ExpectShownAsScripted;
    }

    DocumentState state;
    FakeEditor editor{[this] { state.DocModified = true; }};
    ScriptedInteraction user;
    FakeWindow window;
    RecordedLog log;
    DocumentCommands commands;
};

} // namespace tasquelo::test
