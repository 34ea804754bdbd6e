#pragma once

#include "document/DocumentFiles.h"

namespace tasquelo {

// The document files of another DocumentFiles, read and written under the
// wait cursor: a large document takes seconds either way.
class BusyDocumentFiles : public DocumentFiles {
public:
    explicit BusyDocumentFiles(DocumentFiles& files) : files_(files) {}

    IoResult<std::string> ReadAll(const std::string& path) override;
    IoResult<> WriteAll(const std::string& path, std::string_view bytes) override;
    bool IsExistingFile(const std::string& path) const override { return files_.IsExistingFile(path); }

private:
    DocumentFiles& files_;
};

} // namespace tasquelo
