#pragma once

#include "FakeEditor.h"
#include "FakeWindow.h"
#include "ScriptedUser.h"

#include "document/DocumentState.h"
#include "document/DocumentCommands.h"

namespace tasquelo::test {

// The commands wired to a fake editor, scripted boxes and a fake window, over
// whatever file layer the test gives them.
struct CommandHarness {
    explicit CommandHarness(DocumentFiles& files) : commands(state, editor, user, files, window) {}

    DocumentState state;
    FakeEditor editor{[this] { state.DocModified = true; }};
    ScriptedUser user;
    FakeWindow window;
    DocumentCommands commands;
};

} // namespace tasquelo::test
