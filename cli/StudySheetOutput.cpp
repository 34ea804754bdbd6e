#include "cli/StudySheetOutput.h"

#include "sheet/StudySheetInParallel.h"
#include "text/LineReader.h"
#include "text/LinesInChunks.h"
#include "text/Utf8Bom.h"

#include <filesystem>

namespace tasquelo {

IoResult<> WriteStudySheetOfDocument(const std::function<IoResult<std::size_t>(char*, std::size_t)>& read,
                                     const Transcriber& transcriber, std::string_view title,
                                     const std::function<IoResult<>(std::string_view)>& write, std::size_t pieceBytes)
{
    // The lines of the document as the editor opens it: the mark on the
    // first line removed; a document of one empty line is the empty text,
    // which has no line at all, so an empty first line waits for a second.
    StudySheetInParallel sheet(transcriber, title, write, StudySheetWorkers(), pieceBytes);
    std::size_t lines = 0;
    bool emptyFirstLine = false;
    const auto takeLines = [&](std::string_view bytes) -> IoResult<> {
        LineReader reader(bytes);
        while (!reader.AtEnd()) {
            std::string_view line = reader.ReadLine();
            if (++lines == 1) {
                if (StartsWithBom(line))
                    line.remove_prefix(Utf8Bom.size());
                if (line.empty()) {
                    emptyFirstLine = true;
                    continue;
                }
            } else if (lines == 2 && emptyFirstLine) {
                if (IoResult<> taken = sheet.TakeLine({}); !taken)
                    return taken;
            }
            if (IoResult<> taken = sheet.TakeLine(line); !taken)
                return taken;
        }
        return {};
    };
    constexpr std::size_t ChunkBytes = std::size_t{1} << 20;
    if (IoResult<> taken = ForEachRunOfLines(read, takeLines, ChunkBytes); !taken)
        return taken;
    return sheet.Finish();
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
