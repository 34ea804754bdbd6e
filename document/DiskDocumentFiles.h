#pragma once

#include "document/DocumentFiles.h"

#include <QtGlobal>

class QSaveFile;
class QString;

namespace tasquelo {

// The real file system. Reads go through QFile, whole files at a time; writes
// go through QSaveFile, so a new document is written beside the old one and
// renamed over it only when every byte is on disk. The old file's permissions
// are kept. When the folder refuses the new file but the old one may be
// written, it is written in place: that one save is not atomic.
class DiskDocumentFiles : public DocumentFiles {
public:
    IoResult<std::string> ReadAll(const std::string& path) override;
    IoResult<> WriteAll(const std::string& path, std::string_view bytes) override;
    bool IsExistingFile(const std::string& path) const override;

private:
    // The write through QSaveFile, to a name Qt can give; `path` is the
    // document's, for the error.
    IoResult<> Save(const QString& qtPath, const std::string& path, std::string_view bytes);
    // The write of a file whose name is not UTF-8.
    IoResult<> SaveUnderAnotherName(const std::string& path, std::string_view bytes);
    static std::string ResolveLinks(const std::string& path);

protected:
    // Writes one block to the file being saved; returns the number of bytes
    // written or -1. The seam where tests make the disk fill up or the write
    // stop half-way.
    virtual qint64 WriteBlock(QSaveFile& file, const char* data, qint64 size);
};

} // namespace tasquelo
