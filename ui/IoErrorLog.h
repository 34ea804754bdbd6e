#pragma once

#include "commands/ErrorLog.h"
#include "file/IoResult.h"

namespace tasquelo {

// Writes why a file failed to the editor's log (Qt's warnings, on standard
// error unless something else takes them): "notas.txt: Permission denied".
// The boxes show the user a fixed message; this is for whoever looks into
// why.
void LogIoError(const IoError& error);

// The document commands' log, written there.
class QtWarningLog : public ErrorLog {
public:
    void Write(const IoError& error) override { LogIoError(error); }
};

} // namespace tasquelo
