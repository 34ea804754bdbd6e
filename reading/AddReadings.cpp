#include "reading/AddReadings.h"
#include "reading/ReadingsInPieces.h"

#include "text/LineBreaks.h"
#include "text/LineReader.h"
#include "text/Utf8Bom.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace tasquelo {

namespace {

// Appends one line of the new text: the line, the line break, and for a
// non-empty line its reading and the line break.
void WriteLine(std::string_view line, const Transcriber& transcriber, std::string& out,
               std::string_view lineBreak = CrLf)
{
    out.append(line);
    out.append(lineBreak);
    if (!line.empty()) {
        transcriber.AppendReading(line, out);
        out.append(lineBreak);
    }
}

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
        const std::size_t end = cr == nullptr ? text.size()
                                              : static_cast<std::size_t>(static_cast<const char*>(cr) - text.data());
        WriteLine(text.substr(start, end - start), transcriber, out);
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
            written.reserve(written.size()
                            + static_cast<std::size_t>(static_cast<double>(text.size() - read) * bytesPerByte * 1.0625)
                            + 64);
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

LineInsertions ReadingLines(std::string_view editorText, const Transcriber& transcriber)
{
    std::string normalized;
    if (!HasOnlyCrLf(editorText)) {
        normalized = NormalizeLineBreaks(editorText);
        editorText = normalized;
    }
    const std::size_t lines = static_cast<std::size_t>(std::count(editorText.begin(), editorText.end(), '\r')) + 1;
    // A reading for every line and the empty last line; readings of Spanish
    // take about twice the bytes of their lines. All of it is asked for now,
    // while nothing has been changed, rather than as it grows.
    LineInsertions readings;
    readings.Reserve(lines + 1, editorText.size() * 2);
    std::size_t start = 0;
    for (std::size_t line = 0; line < lines; ++line) {
        const void* cr = std::memchr(editorText.data() + start, '\r', editorText.size() - start);
        const std::size_t end = cr == nullptr
                                    ? editorText.size()
                                    : static_cast<std::size_t>(static_cast<const char*>(cr) - editorText.data());
        if (end != start)
            transcriber.AppendReading(editorText.substr(start, end - start), readings.AddLineAfter(line));
        start = end + CrLf.size();
    }
    readings.AddLineAfter(lines - 1);
    return readings;
}

bool WriteReadingsInPieces(std::string_view editorText, const Transcriber& transcriber,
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
    return written && (piece.empty() || write(piece));
}

DocumentReadings::DocumentReadings(const Transcriber& transcriber, std::function<bool(std::string_view)> write,
                                   std::size_t pieceBytes, std::size_t foldPartBytes, std::string_view lineBreak)
    : transcriber_(transcriber)
    , write_(std::move(write))
    , pieceBytes_(pieceBytes)
    , foldPartBytes_(foldPartBytes)
    , lineBreak_(lineBreak)
{
    piece_.reserve(pieceBytes + pieceBytes / 2);
}

bool DocumentReadings::Take(std::string_view bytes)
{
    LineReader reader(bytes);
    while (!reader.AtEnd()) {
        std::string_view line = reader.ReadLine();
        if (++lines_ == 1 && StartsWithBom(line))
            line.remove_prefix(Utf8Bom.size());
        if (line.size() >= pieceBytes_) {
            if (!TakeLongLine(line))
                return false;
            continue;
        }
        WriteLine(line, transcriber_, piece_, lineBreak_);
        if (piece_.size() >= pieceBytes_ && !Flush())
            return false;
    }
    return true;
}

bool DocumentReadings::Finish()
{
    // Lines never hold CR or LF. Two or more lines make a text that ends
    // with a line break, so the command adds an empty last line; no line
    // at all is the empty text, whose one empty line gives the same CR LF.
    // A single line is a text without a line break.
    if (lines_ != 1)
        piece_.append(lineBreak_);
    return piece_.empty() || write_(piece_);
}

bool DocumentReadings::Flush()
{
    if (piece_.empty())
        return true;
    if (!write_(piece_))
        return false;
    piece_.clear();
    return true;
}

// A line of a piece or more goes out as it stands and its reading as the
// transcriber made it: copying them into the piece would only cost time
// and memory the size of the line. It is folded a part at a time, so
// that a line longer than a chunk is held just once, as it was read.
bool DocumentReadings::TakeLongLine(std::string_view line)
{
    if (!Flush() || !write_(line))
        return false;
    piece_.append(lineBreak_);
    struct Refused {};
    const auto written = [this](std::string_view piece) -> Result<void, Refused> {
        if (write_(piece))
            return {};
        return Refused{};
    };
    if (!Flush() || !transcriber_.WriteReading(line, written, foldPartBytes_))
        return false;
    piece_.append(lineBreak_);
    return true;
}

} // namespace tasquelo
