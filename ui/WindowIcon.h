#pragma once

#include <QIcon>

namespace tasquelo {

// The program's icon for its windows and task-bar button: the installed theme
// icon "tasquelo" when the desktop's icon theme has it, else the same picture
// built into the program (a run from the build folder, or a theme without it).
QIcon WindowIcon();

} // namespace tasquelo
