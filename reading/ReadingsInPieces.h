#pragma once

#include "reading/Transcriber.h"
#include "text/LineBreaks.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace tasquelo {

// The loops behind AddReadings and AddReadingsToDocument in pieces, compiled
// once whatever error their callers' `write` gives: here `write` only says
// whether it took the piece, and the callers keep why it did not.

// AddReadings' text handed to `write` in pieces of about `pieceBytes`; false
// at the first piece refused.
bool WriteReadingsInPieces(std::string_view editorText, const Transcriber& transcriber,
                           const std::function<bool(std::string_view)>& write, std::size_t pieceBytes);

// The new text of a document, made from its lines as they are read.
class DocumentReadings {
public:
    DocumentReadings(const Transcriber& transcriber, std::function<bool(std::string_view)> write,
                     std::size_t pieceBytes, std::size_t foldPartBytes, std::string_view lineBreak = CrLf);

    // Takes every line of `bytes`, which end where a line ends (or where the
    // file ends); false when a piece was refused.
    bool Take(std::string_view bytes);
    bool Finish();

private:
    bool Flush();
    bool TakeLongLine(std::string_view line);

    const Transcriber& transcriber_;
    const std::function<bool(std::string_view)> write_;
    const std::size_t pieceBytes_;
    const std::size_t foldPartBytes_;
    const std::string_view lineBreak_;
    std::string piece_;
    std::size_t lines_ = 0;
};

} // namespace tasquelo
