/*
 * Passes reads and writes to the wrapped files, holding a WaitCursor in scope until each call has
 * returned.
 */
#include "ui/BusyDocumentFiles.h"

#include "ui/WaitCursor.h"

namespace tasquelo {

IoResult<std::string> BusyDocumentFiles::ReadAll(const std::string& path)
{
    const WaitCursor wait;
    return files_.ReadAll(path);
}

IoResult<> BusyDocumentFiles::WriteAll(const std::string& path, std::string_view bytes)
{
    const WaitCursor wait;
    return files_.WriteAll(path, bytes);
}

} // namespace tasquelo
