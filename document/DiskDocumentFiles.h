#pragma once

#include "document/DocumentFiles.h"

namespace tasquelo {

class OutputFile;

// The real file system, through the file layer both programs share: a
// document is read whole, only from a regular file, and written the way the
// reader writes its OUTPUT (file/OutputFile.h): a new file renamed over the
// old one only when every byte is on disk, through symbolic links, keeping
// the old file's permissions; devices and FIFOs written in place; in a folder
// that refuses new files, a writable file written in place after room for
// the new content was reserved. Names are the system's bytes throughout.
class DiskDocumentFiles : public DocumentFiles {
public:
    IoResult<std::string> ReadAll(const std::string& path) override;
    IoResult<> WriteAll(const std::string& path, std::string_view bytes) override;
    bool IsExistingFile(const std::string& path) const override;

protected:
    // Writes one block to the file being saved. The seam where tests make
    // the disk fill up or the write stop half-way.
    virtual IoResult<> WriteBlock(OutputFile& file, std::string_view block);
};

} // namespace tasquelo
