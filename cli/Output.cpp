#include "cli/Output.h"

#include "file/OutputFile.h"
#include "file/WriteAll.h"

#include <cerrno>
#include <unistd.h>
#include <utility>

namespace tasquelo {

namespace {

constexpr const char* StandardOutputName = "standard output";

class StandardOutput final : public Output {
public:
    explicit StandardOutput(std::string_view mark) : mark_(mark) {}

    // The reading comes in pieces of a megabyte, which gain nothing from the
    // C library's buffer: it would only split each in two writes and copy
    // its tail.
    IoResult<> Write(std::string_view bytes) override
    {
        if (!mark_.empty()) {
            if (const SystemResult<> written = WriteAll(STDOUT_FILENO, mark_); !written)
                return IoError::FromErrno(IoAction::Write, StandardOutputName, written.Error().code);
            mark_.clear();
        }
        if (const SystemResult<> written = WriteAll(STDOUT_FILENO, bytes); !written)
            return IoError::FromErrno(IoAction::Write, StandardOutputName, written.Error().code);
        return {};
    }

    // Every byte went out with its write.
    IoResult<> Finish() override { return {}; }

private:
    std::string mark_; // still to be written
};

class FileOutput final : public Output {
public:
    explicit FileOutput(OutputFile file) : file_(std::move(file)) {}

    IoResult<> Write(std::string_view bytes) override { return file_.Write(bytes); }
    IoResult<> Finish() override { return file_.Commit(); }

private:
    OutputFile file_;
};

} // namespace

IoResult<std::unique_ptr<Output>> OpenOutput(const std::optional<std::string>& path, bool standardOutputClosed,
                                             std::string_view mark)
{
    if (!path) {
        if (standardOutputClosed)
            return IoError::FromErrno(IoAction::Write, StandardOutputName, EBADF);
        return std::unique_ptr<Output>(std::make_unique<StandardOutput>(mark));
    }
    auto file = OutputFile::Open(*path);
    if (!file)
        return file.Error();
    std::unique_ptr<Output> output = std::make_unique<FileOutput>(std::move(*file));
    if (const IoResult<> written = output->Write(mark); !written)
        return written.Error();
    return output;
}

} // namespace tasquelo
