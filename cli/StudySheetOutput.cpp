#include "cli/StudySheetOutput.h"

#include "document/DocumentFormat.h"
#include "sheet/StudySheet.h"

#include <filesystem>

namespace tasquelo {

bool WriteStudySheetOfDocument(const std::function<std::ptrdiff_t(char*, std::size_t)>& read,
                               const Transcriber& transcriber, std::string_view title,
                               const std::function<bool(std::string_view)>& write, std::size_t pieceBytes)
{
    constexpr std::size_t ChunkBytes = std::size_t{1} << 20;
    std::string bytes;
    while (true) {
        const std::size_t had = bytes.size();
        bytes.resize(had + ChunkBytes);
        const std::ptrdiff_t got = read(bytes.data() + had, ChunkBytes);
        if (got < 0)
            return false;
        bytes.resize(had + static_cast<std::size_t>(got));
        if (got == 0)
            break;
    }
    const std::string text = DecodeDocument(bytes).text;
    std::string().swap(bytes);
    return WriteStudySheet(text, transcriber, title, write, pieceBytes);
}

std::string StudySheetTitle(const std::optional<std::string>& input, const std::optional<std::string>& output)
{
    std::string title;
    if (input)
        title = std::filesystem::path(*input).filename().string();
    else if (output)
        title = std::filesystem::path(*output).stem().string();
    return title.empty() ? std::string("tasquelo-readings") : title;
}

} // namespace tasquelo
