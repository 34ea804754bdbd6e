/*
 * Turns a file error into one Qt warning, path before reason.
 */
#include "ui/IoErrorLog.h"

#include <QtGlobal>

namespace tasquelo {

void LogIoError(const IoError& error)
{
    qWarning("%s: %s", error.path.c_str(), error.reason.c_str());
}

} // namespace tasquelo
