// Throughput of the reading command on a real text: the editor's rewriting
// (every line followed by its reading) over a whole document, in MB/s of the
// document file's bytes (the same bytes the other programs are timed on).
//
// Usage: reading_bench TABLE TEXT [ROUNDS [rewrite|long-lines]]
// Prints one line per measurement; the best of ROUNDS runs counts.
// "long-lines" measures instead the document read from a file a chunk at a
// time, as tasquelo-readings reads it, once with the text's own lines and
// then with all of them joined into a single line of 8, 64 and 128 MB: the
// figures should not fall as the line grows.

#include "document/DocumentFormat.h"
#include "file/IoResult.h"
#include "file/ReadFile.h"
#include "reading/AddReadings.h"
#include "table/TableLoader.h"
#include "tests/oracle/LiteralTranscriber.h"
#include "tests/support/SplitLines.h"
#include "text/LineReader.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>

using namespace tasquelo;

namespace {

using Clock = std::chrono::steady_clock;

double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

struct Timing {
    double wall = 1e30; // best wall time, seconds
    double cpu = 1e30;  // best CPU time of this thread, seconds
};

// Best of `rounds` runs of `work`. The CPU time is what one core spends, even
// when other programs share the machine; the wall time adds waiting.
Timing Best(int rounds, const std::function<std::size_t()>& work, std::size_t& sink)
{
    Timing best;
    for (int i = 0; i < rounds; ++i) {
        const auto start = Clock::now();
        const double cpuStart = ThreadCpuSeconds();
        sink += work();
        const double cpu = ThreadCpuSeconds() - cpuStart;
        const std::chrono::duration<double> wall = Clock::now() - start;
        best.wall = std::min(best.wall, wall.count());
        best.cpu = std::min(best.cpu, cpu);
    }
    return best;
}

void Report(const char* what, std::size_t bytes, Timing timing)
{
    const double megabytes = static_cast<double>(bytes) / 1e6;
    std::printf("%-42s %8.1f MB/s CPU  %8.1f MB/s wall  (%.3f s CPU for %.1f MB)\n", what, megabytes / timing.cpu,
                megabytes / timing.wall, timing.cpu, megabytes);
}

// The document read from memory a megabyte at a time, as tasquelo-readings
// reads a file, and the new text handed out in pieces.
std::size_t ReadDocumentInChunks(std::string_view bytes, const Transcriber& transcriber)
{
    std::size_t given = 0;
    std::size_t size = 0;
    AddReadingsToDocument(
        [&](char* buffer, std::size_t room) -> IoResult<std::size_t> {
            const std::size_t count = std::min(room, bytes.size() - given);
            bytes.copy(buffer, count, given);
            given += count;
            return count;
        },
        transcriber,
        [&](std::string_view piece) {
            size += piece.size();
            return IoResult<>();
        });
    return size;
}

// `text` with its line breaks turned into spaces, repeated to `bytes` bytes.
std::string OneLine(std::string_view text, std::size_t bytes)
{
    std::string joined(text);
    for (char& c : joined) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    std::string line;
    line.reserve(bytes);
    while (line.size() < bytes)
        line.append(joined, 0, std::min(joined.size(), bytes - line.size()));
    return line;
}

int LongLines(const Transcriber& transcriber, const std::string& bytes, int rounds)
{
    std::size_t sink = 0;
    Report("document in 1 MB chunks, its own lines", bytes.size(),
           Best(
               rounds, [&] { return ReadDocumentInChunks(bytes, transcriber); }, sink));
    const std::string text = DecodeDocument(bytes).text;
    for (const std::size_t megabytes : {8u, 64u, 128u}) {
        const std::string line = OneLine(text, megabytes * 1000 * 1000);
        char what[64];
        std::snprintf(what, sizeof what, "document in 1 MB chunks, one %zu MB line", megabytes);
        Report(what, line.size(),
               Best(
                   rounds, [&] { return ReadDocumentInChunks(line, transcriber); }, sink));
    }
    return sink == 0 ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s TABLE TEXT [ROUNDS [rewrite|long-lines]]\n", argv[0]);
        return 2;
    }
    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;

    auto loaded = LoadTableFile(argv[1]);
    if (!loaded) {
        const TableError& error = loaded.Error();
        std::fprintf(stderr, "%s: %s (%s)\n", argv[1], std::string(error.Message()).c_str(), error.Where().c_str());
        return 1;
    }
    const ReadingTable table = *loaded;
    const Transcriber transcriber = *Transcriber::Build(table);

    const auto bytes = ReadRegularFile(argv[2]);
    if (!bytes) {
        std::fprintf(stderr, "cannot read %s: %s\n", argv[2], bytes.Error().reason.c_str());
        return 1;
    }
    if (argc > 4 && std::string_view(argv[4]) == "long-lines")
        return LongLines(transcriber, *bytes, rounds);
    const std::string text = DecodeDocument(*bytes).text;
    std::printf("table: %s, %zu rules; text: %s, %.1f MB, %zu lines\n", argv[1], table.TableCount(), argv[2],
                static_cast<double>(bytes->size()) / 1e6, test::SplitLines(*bytes).size());

    std::size_t sink = 0;
    const Timing rewrite = Best(
        rounds, [&] { return AddReadings(text, transcriber).size(); }, sink);
    Report("reading command, whole new text", bytes->size(), rewrite);

    // The same, handed out in 64 KB pieces (as tasquelo-readings writes its
    // output): no memory is taken for the whole new text.
    const Timing pieces = Best(
        rounds,
        [&] {
            std::size_t size = 0;
            AddReadings(text, transcriber, [&](std::string_view piece) {
                size += piece.size();
                return IoResult<>();
            });
            return size;
        },
        sink);
    Report("reading command, in 64 KB pieces", bytes->size(), pieces);
    // "rewrite" as a fourth argument stops here, for profiling.
    if (argc > 4 && std::string_view(argv[4]) == "rewrite")
        return sink == 0 ? 1 : 0;

    // What it costs just to put three copies of the text into fresh memory,
    // the size of the new text: the floor under the whole-text figure.
    const Timing copies = Best(
        rounds,
        [&] {
            std::string out;
            out.reserve(3 * text.size());
            for (int i = 0; i < 3; ++i)
                out.append(text);
            return out.size();
        },
        sink);
    Report("(three plain copies into fresh memory)", bytes->size(), copies);

    const Timing whole = Best(
        rounds, [&] { return EncodeDocument(AddReadings(DecodeDocument(*bytes).text, transcriber)).size(); }, sink);
    Report("open + reading command + save, whole", bytes->size(), whole);

    // The same from the file's bytes in pieces, as tasquelo-readings does it.
    const Timing document = Best(
        rounds,
        [&] {
            std::size_t size = 0;
            AddReadingsToDocument(*bytes, transcriber, [&](std::string_view piece) {
                size += piece.size();
                return IoResult<>();
            });
            return size;
        },
        sink);
    Report("open + reading command + save, in pieces", bytes->size(), document);

    // The literal transcriber scans the whole table at every position; a
    // slice of the text is enough to see how far apart they are.
    const std::string slice = text.substr(0, std::min<std::size_t>(text.size(), 200000));
    const Timing literal = Best(
        1,
        [&] {
            std::size_t size = 0;
            for (const std::string_view line : test::SplitLines(slice))
                size += oracle::TranscribeLineLiterally(line, table).size();
            return size;
        },
        sink);
    Report("literal whole-table scan (first 0.2 MB)", slice.size(), literal);

    return sink == 0 ? 1 : 0;
}
