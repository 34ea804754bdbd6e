// Feeds the fast transcriber and the literal reference one the same table and
// line and aborts when their readings differ, or the steps of their readings
// (which characters made which piece), or when the words' shares of the
// reading do not give back the whole reading.
//
// Input: table text, a NUL byte, then the line: the last NUL splits them, so
// patterns may hold NUL bytes too. The byte-order mark is put in
// front of the table here, so that most inputs load and reach the comparison;
// the loader's own faults are the other fuzz target's business.

#include "reading/Transcriber.h"
#include "sheet/WordReadings.h"
#include "table/TableLoader.h"
#include "tests/oracle/LiteralTranscriber.h"
#include "text/Utf8Bom.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.rfind('\0');
    if (split == std::string_view::npos)
        return 0;

    std::string tableBytes(tasquelo::Utf8Bom);
    tableBytes.append(input.substr(0, split));
    const std::string_view line = input.substr(split + 1);

    const auto loaded = tasquelo::ParseTable(tableBytes);
    if (!loaded)
        return 0;
    const tasquelo::ReadingTable& table = *loaded;

    const tasquelo::Transcriber transcriber = *tasquelo::Transcriber::Build(table);
    const std::string fast = transcriber.TranscribeLine(line);
    const std::string literal = tasquelo::oracle::TranscribeLineLiterally(line, table);
    if (fast != literal) {
        std::fprintf(stderr, "readings differ: fast %zu bytes, literal %zu bytes\n", fast.size(), literal.size());
        std::abort();
    }

    const tasquelo::Transcriber::AlignedReading aligned = transcriber.AlignLine(line);
    const auto steps = tasquelo::oracle::AlignLineLiterally(line, table);
    bool same = aligned.reading == fast && aligned.steps.size() == steps.size();
    for (std::size_t i = 0; same && i < steps.size(); ++i) {
        const auto& step = aligned.steps[i];
        same = step.lineBegin == steps[i].lineBegin && step.lineEnd == steps[i].lineEnd
               && aligned.reading.compare(step.readingBegin, step.readingEnd - step.readingBegin, steps[i].reading)
                      == 0;
    }
    if (!same) {
        std::fprintf(stderr, "alignments differ: fast %zu steps, literal %zu steps\n", aligned.steps.size(),
                     steps.size());
        std::abort();
    }

    const tasquelo::LineWords words = tasquelo::ReadWords(line, transcriber);
    std::string shares;
    std::string texts;
    for (const tasquelo::LineSegment& segment : words.segments) {
        shares += words.ReadingOf(segment);
        texts += line.substr(segment.text.begin, segment.text.end - segment.text.begin);
    }
    if (shares != fast || texts != line) {
        std::fprintf(stderr, "the words' shares do not give back the line and its reading\n");
        std::abort();
    }
    return 0;
}
