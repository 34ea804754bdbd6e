/*
 * Looks up the theme's icon, with the built-in picture as fallback.
 */
#include "ui/WindowIcon.h"

namespace tasquelo {

QIcon WindowIcon()
{
    return QIcon::fromTheme(QStringLiteral("tasquelo"), QIcon(QStringLiteral(":/tasquelo/tasquelo.svg")));
}

} // namespace tasquelo
