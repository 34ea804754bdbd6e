#include "reading/AddReadings.h"

#include "text/LineBreaks.h"

#include <cstring>

namespace tasquelo {

namespace {

// Appends the new text for `text` (which holds only CR LF line breaks) to
// `out`, calling `lineDone(out, bytesRead)` after every line; stops when it
// returns false.
template <typename LineDone>
void WriteReadings(std::string_view text, const Transcriber& transcriber, std::string& out, LineDone lineDone)
{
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
        if (!lineDone(out, start))
            break;
    }
}

std::string AddReadingsToNormalized(std::string_view text, const Transcriber& transcriber)
{
    // Readings of Spanish take about twice the bytes of their lines. The room
    // reserved is corrected as the text goes, so that the text built so far
    // is rarely moved.
    std::string out;
    out.reserve(text.size() * 3 + 64);
    std::size_t nextEstimate = std::size_t{1} << 16;
    WriteReadings(text, transcriber, out, [&](std::string& written, std::size_t read) {
        if (read >= nextEstimate) {
            const double bytesPerByte = static_cast<double>(written.size()) / static_cast<double>(read);
            written.reserve(written.size() + static_cast<std::size_t>(static_cast<double>(text.size() - read) * bytesPerByte * 1.0625) + 64);
            nextEstimate = 2 * read;
        }
        return true;
    });
    return out;
}

} // namespace

std::string AddReadings(std::string_view editorText, const Transcriber& transcriber)
{
    if (HasOnlyCrLf(editorText))
        return AddReadingsToNormalized(editorText, transcriber);
    return AddReadingsToNormalized(NormalizeLineBreaks(editorText), transcriber);
}

bool AddReadings(std::string_view editorText, const Transcriber& transcriber,
                 const std::function<bool(std::string_view)>& write, std::size_t pieceBytes)
{
    std::string normalized;
    if (!HasOnlyCrLf(editorText)) {
        normalized = NormalizeLineBreaks(editorText);
        editorText = normalized;
    }
    std::string piece;
    piece.reserve(pieceBytes + pieceBytes / 2);
    bool written = true;
    WriteReadings(editorText, transcriber, piece, [&](std::string& out, std::size_t) {
        if (out.size() < pieceBytes)
            return true;
        written = write(out);
        out.clear();
        return written;
    });
    return written && write(piece);
}

} // namespace tasquelo
