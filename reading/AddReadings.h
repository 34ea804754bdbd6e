#pragma once

#include "base/FirstFailure.h"
#include "reading/ReadingsInPieces.h"
#include "reading/Transcriber.h"
#include "text/LineBreaks.h"
#include "text/LineInsertions.h"
#include "text/LinesInChunks.h"

#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>

namespace tasquelo {

// The editor's text after the reading command: every line of `editorText`
// followed by CR LF and, when the line is not empty, by its reading and CR LF.
// A text that ended with a line break gains an empty last line (with its CR LF),
// so the result always differs from the input. Lone CR and LF in the input are
// taken as CR LF, as the editor holds them.
std::string AddReadings(std::string_view editorText, const Transcriber& transcriber);

// What AddReadings adds to `editorText`, as lines to put in: after every
// non-empty line its reading, and after the last line an empty one. Putting
// them into the text gives AddReadings' text, byte for byte.
LineInsertions ReadingLines(std::string_view editorText, const Transcriber& transcriber);

// The same text, handed to `write(piece)` in consecutive pieces of about
// `pieceBytes` as it is made, so that a long text is never held whole.
// `write` gives a Result<void, E>; writing stops at its first failure, which
// is returned.
template <typename Write>
auto AddReadings(std::string_view editorText, const Transcriber& transcriber, Write&& write,
                 std::size_t pieceBytes = std::size_t{1} << 16) -> decltype(write(std::string_view()))
{
    FirstFailure<decltype(write(std::string_view()))> failure;
    WriteReadingsInPieces(
        editorText, transcriber, [&](std::string_view piece) { return failure.Keep(write(piece)); }, pieceBytes);
    return failure.Take();
}

// The new text for a document file opened in the editor (read with the line
// reader, the mark on its first line removed, lines joined with CR LF) and
// then given the command: AddReadings of the decoded document's text, handed
// to `write` in pieces like above, without the decoded text being built.
template <typename Write>
auto AddReadingsToDocument(std::string_view fileBytes, const Transcriber& transcriber, Write&& write,
                           std::size_t pieceBytes = std::size_t{1} << 16) -> decltype(write(std::string_view()))
{
    FirstFailure<decltype(write(std::string_view()))> failure;
    DocumentReadings readings(
        transcriber, [&](std::string_view piece) { return failure.Keep(write(piece)); }, pieceBytes,
        std::size_t{1} << 20);
    if (readings.Take(fileBytes))
        readings.Finish();
    return failure.Take();
}

// The same for a file read through `read(buffer, size)`, which puts up to
// `size` bytes at `buffer` and gives a Result<std::size_t, E>: how many, 0 at
// the end of the file, or why it failed; it is asked for `chunkBytes` at a
// time, so that neither the file nor the new text is ever held whole (a line
// longer than a chunk is held once, as read, and folded for its reading a
// chunk of it at a time). Returns the first failure of `read` or `write`;
// what was written by then is only a beginning. Every CR LF of the new text
// is `lineBreak` instead (a lone LF, for tools that expect one): the new text
// holds no other CR.
template <typename Read, typename Write>
requires std::invocable<Read&, char*, std::size_t>
auto AddReadingsToDocument(Read&& read, const Transcriber& transcriber, Write&& write,
                           std::size_t pieceBytes = std::size_t{1} << 16, std::size_t chunkBytes = std::size_t{1} << 20,
                           std::string_view lineBreak = CrLf) -> decltype(write(std::string_view()))
{
    using Written = decltype(write(std::string_view()));
    FirstFailure<Written> failure;
    DocumentReadings readings(
        transcriber, [&](std::string_view piece) { return failure.Keep(write(piece)); }, pieceBytes, chunkBytes,
        lineBreak);
    const auto takeLines = [&](std::string_view lines) -> Written {
        if (readings.Take(lines))
            return {};
        return failure.Take();
    };
    if (Written taken = ForEachRunOfLines(read, takeLines, chunkBytes); !taken)
        return taken;
    readings.Finish();
    return failure.Take();
}

} // namespace tasquelo
