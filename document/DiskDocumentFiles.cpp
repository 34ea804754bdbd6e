#include "document/DiskDocumentFiles.h"

#include "file/OutputFile.h"
#include "file/PathParts.h"
#include "file/ReadFile.h"

#include <sys/stat.h>

namespace tasquelo {

namespace {

// Blocks small enough that a failing disk is noticed early, large enough to
// cost nothing on a normal one.
constexpr std::size_t BlockSize = 64 * 1024;

} // namespace

IoResult<std::string> DiskDocumentFiles::ReadAll(const std::string& path)
{
    // Documents are regular files. A named pipe would block the window until
    // something writes to it, and a device such as /dev/zero never ends.
    return ReadRegularFile(path);
}

IoResult<> DiskDocumentFiles::WriteAll(const std::string& path, std::string_view bytes)
{
    // Whatever failed (the folder, a temporary file, the document itself),
    // the log names the document the user chose, then why.
    const auto failure = [&path](IoError error) {
        error.path = path;
        return error;
    };
    // A FIFO nobody reads would hold the window forever.
    IoResult<OutputFile> file = OutputFile::Open(path, OutputFile::FifoReader::DoNotWait);
    if (!file)
        return failure(file.Error());
    while (!bytes.empty()) {
        const std::string_view block = bytes.substr(0, BlockSize);
        // A failure gives the new file up: the old one was never touched.
        if (IoResult<> written = WriteBlock(*file, block); !written)
            return failure(written.Error());
        bytes.remove_prefix(block.size());
    }
    if (IoResult<> committed = file->Commit(); !committed)
        return failure(committed.Error());
    return {};
}

bool DiskDocumentFiles::IsExistingFile(const std::string& path) const
{
    struct stat info {};
    return IsWholePath(path) && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

IoResult<> DiskDocumentFiles::WriteBlock(OutputFile& file, std::string_view block)
{
    return file.Write(block);
}

} // namespace tasquelo
