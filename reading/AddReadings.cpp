#include "reading/AddReadings.h"

#include "text/LineBreaks.h"

#include <cstring>

namespace tasquelo {

namespace {

std::string AddReadingsToNormalized(std::string_view text, const Transcriber& transcriber)
{
    // Readings of Spanish take about twice the bytes of their lines. The room
    // reserved is corrected as the text goes, so that the text built so far
    // is rarely moved.
    std::string out;
    out.reserve(text.size() * 3 + 64);
    std::size_t nextEstimate = std::size_t{1} << 16;

    std::size_t start = 0;
    // The text is split after a CR LF is added to it, so there is always one
    // more line than there are line breaks.
    while (true) {
        // Every CR here begins a CR LF.
        const void* cr = std::memchr(text.data() + start, '\r', text.size() - start);
        const std::size_t end = cr == nullptr ? text.size() : static_cast<std::size_t>(static_cast<const char*>(cr) - text.data());
        const std::string_view line = text.substr(start, end - start);
        out.append(line);
        out.append(CrLf);
        if (!line.empty()) {
            transcriber.AppendReading(line, out);
            out.append(CrLf);
        }
        if (cr == nullptr)
            break;
        start = end + CrLf.size();
        if (start >= nextEstimate) {
            const double bytesPerByte = static_cast<double>(out.size()) / static_cast<double>(start);
            out.reserve(out.size() + static_cast<std::size_t>(static_cast<double>(text.size() - start) * bytesPerByte * 1.0625) + 64);
            nextEstimate = 2 * start;
        }
    }
    return out;
}

} // namespace

std::string AddReadings(std::string_view editorText, const Transcriber& transcriber)
{
    if (HasOnlyCrLf(editorText))
        return AddReadingsToNormalized(editorText, transcriber);
    return AddReadingsToNormalized(NormalizeLineBreaks(editorText), transcriber);
}

} // namespace tasquelo
