#include "reading/AddReadings.h"

#include "text/LineBreaks.h"

namespace tasquelo {

namespace {

std::string AddReadingsToNormalized(std::string_view text, const Transcriber& transcriber)
{
    std::string out;
    out.reserve(text.size() * 3 + CrLf.size());
    std::size_t start = 0;
    // The text is split after a CR LF is added to it, so there is always one
    // more line than there are line breaks.
    while (true) {
        const std::size_t end = text.find(CrLf, start);
        const std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        out.append(line);
        out.append(CrLf);
        if (!line.empty()) {
            transcriber.AppendReading(line, out);
            out.append(CrLf);
        }
        if (end == std::string_view::npos)
            break;
        start = end + CrLf.size();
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
