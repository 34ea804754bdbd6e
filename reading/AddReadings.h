#pragma once

#include "reading/Transcriber.h"
#include "text/LineBreaks.h"
#include "text/LineInsertions.h"

#include <cstddef>
#include <functional>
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

// The same text, handed to `write` in consecutive pieces of about `pieceBytes`
// as it is made, so that a long text is never held whole. Stops at the first
// piece that `write` refuses (returns false) and then returns false.
bool AddReadings(std::string_view editorText, const Transcriber& transcriber,
                 const std::function<bool(std::string_view)>& write, std::size_t pieceBytes = std::size_t{1} << 16);

// The new text for a document file opened in the editor (read with the line
// reader, the mark on its first line removed, lines joined with CR LF) and
// then given the command: AddReadings of the decoded document's text, handed
// to `write` in pieces like above, without the decoded text being built.
bool AddReadingsToDocument(std::string_view fileBytes, const Transcriber& transcriber,
                           const std::function<bool(std::string_view)>& write,
                           std::size_t pieceBytes = std::size_t{1} << 16);

// The same for a file read through `read`, which puts up to `size` bytes at
// `buffer` and returns how many, 0 at the end of the file, or a negative
// number on failure; it is asked for `chunkBytes` at a time, so that neither
// the file nor the new text is ever held whole (a line longer than a chunk is
// held once, as read, and folded for its reading a chunk of it at a time).
// Returns false when `read` or `write` fails; what was written by then is
// only a beginning. Every CR LF of the new text is `lineBreak` instead (a
// lone LF, for tools that expect one): the new text holds no other CR.
bool AddReadingsToDocument(const std::function<std::ptrdiff_t(char* buffer, std::size_t size)>& read,
                           const Transcriber& transcriber, const std::function<bool(std::string_view)>& write,
                           std::size_t pieceBytes = std::size_t{1} << 16, std::size_t chunkBytes = std::size_t{1} << 20,
                           std::string_view lineBreak = CrLf);

} // namespace tasquelo
