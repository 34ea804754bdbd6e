#pragma once

#include "commands/UserInteraction.h"

#include <new>
#include <string_view>

namespace tasquelo {

inline constexpr std::string_view OutOfMemoryMessage =
    "メモリが足りないため、実行できませんでした。テキストはそのままです。";

// Runs `command`, a command that builds everything it needs before it
// changes anything, and tells the user when memory ran out on the way; the
// exception never reaches the event loop, which would end the program and
// lose the text.
template <typename Command>
void RunUnlessOutOfMemory(UserInteraction& user, Command&& command)
{
    try {
        command();
        return;
    } catch (const std::bad_alloc&) {
    }
    // Told once the command has let go of what it held, so that the box
    // itself has memory.
    user.Inform(OutOfMemoryMessage);
}

} // namespace tasquelo
