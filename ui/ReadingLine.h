#pragma once

#include <string>

class QTextBlock;

namespace tasquelo {

class Transcriber;

// Tells reading lines: a line is one when it is not empty and is exactly the
// reading of the line above it, as the reading command would write it with
// the loaded table. The lines are compared as the bytes the command works
// on, so that a line holding bytes that are not UTF-8 is judged exactly as
// the command would write its reading. Keeps its buffers between calls: the
// highlighter asks for every line the editor shows.
class ReadingLineJudge {
public:
    // `transcriber` must outlive the judge.
    explicit ReadingLineJudge(const Transcriber& transcriber) : transcriber_(transcriber) {}

    bool IsReadingLine(const QTextBlock& block);

    // After IsReadingLine said yes: the line above and the line, as bytes,
    // and the readings they were judged with.
    const std::string& Above() const { return above_; }
    const std::string& Line() const { return line_; }
    const Transcriber& Readings() const { return transcriber_; }

private:
    const Transcriber& transcriber_;
    std::string above_;   // the line above, as bytes
    std::string reading_; // its reading
    std::string line_;    // the line itself, as bytes
};

} // namespace tasquelo
