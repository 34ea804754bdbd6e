#pragma once

#include "file/IoResult.h"

namespace tasquelo {

// Where the commands write why a file failed ("notas.txt: Permission
// denied"), for whoever looks into it; the user is shown only the fixed
// access-error message. The window writes it to Qt's log; tests keep it.
class ErrorLog {
public:
    virtual ~ErrorLog() = default;
    virtual void Write(const IoError& error) = 0;
};

} // namespace tasquelo
