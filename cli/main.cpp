// tasquelo-readings: the editor's reading command for whole files.

#include "cli/InputFile.h"
#include "cli/Output.h"
#include "cli/ReadingsOptions.h"
#include "cli/StandardStreams.h"
#include "cli/StudySheetOutput.h"
#include "cli/TableSearch.h"
#include "file/TemporaryFile.h"
#include "reading/AddReadings.h"
#include "table/TableCheck.h"
#include "table/TableLoader.h"
#include "text/LineBreaks.h"
#include "text/Utf8Bom.h"
#include "text/Windows1252Guess.h"

#include <cerrno>
#include <cstring>
#include <functional>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <vector>

using namespace tasquelo;

namespace {

constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;
// Output goes out a megabyte at a time: in smaller pieces the system's share
// of the work (a call, and a fsync's worth of bookkeeping, per piece) grows.
constexpr std::size_t OutputPieceBytes = std::size_t{1} << 20;
// INPUT is read a megabyte at a time, for the same reason.
constexpr std::size_t InputChunkBytes = std::size_t{1} << 20;

int Fail(const std::string& message)
{
    std::cerr << "tasquelo-readings: " << message << '\n';
    return ExitFailure;
}

// What the reader was doing when a file failed, as its messages say it.
std::string Doing(const IoError& error)
{
    switch (error.action) {
    case IoAction::Read: return "cannot read ";
    case IoAction::Write: return "cannot write ";
    case IoAction::Create:
        // A file in the folder `path`; with no path, in the system's
        // temporary folder.
        return error.path.empty() ? "cannot create a temporary file" : "cannot create a file in ";
    case IoAction::Replace: return "cannot replace ";
    case IoAction::SetPermissions: break;
    }
    return "cannot set the permissions of ";
}

// Every file the reader fails on is reported here: what it was doing, to
// which file, and the system's reason ("cannot write out.txt: Permission
// denied").
int Fail(const IoError& error)
{
    return Fail(Doing(error) + error.path + ": " + error.reason);
}

int FailUsage(const UsageError& usage)
{
    std::cerr << "tasquelo-readings: " << usage.message << "\nTry 'tasquelo-readings --help'.\n";
    return ExitUsage;
}

// The few lines of --help, --version and --check. Whoever reads them (the
// check's count above all) must not be told 0 when they were lost: a closed
// standard output (now /dev/null) or a full disk fails.
int Print(const std::string& text, bool outputClosed)
{
    auto output = OpenOutput(std::nullopt, outputClosed);
    if (!output)
        return Fail(output.Error());
    if (const IoResult<> written = (*output)->Write(text); !written)
        return Fail(written.Error());
    return 0;
}

// The table author's view of a table: the editor's message and the line at
// fault when it does not load, otherwise what in it cannot work as written.
// The faults go to standard error, each after the table's path as compilers
// do, so that a fault is never taken for one in another table; the count of
// rules goes to standard output; the exit status tells the verdict.
int CheckTableFile(const ReadingsOptions& options, bool outputClosed)
{
    const ChosenTable chosen = ChooseTable(options.tablePath);
    const std::string path = chosen.path.string();
    const auto loaded = LoadTableFile(chosen.path);
    if (!loaded) {
        std::cerr << path << ": " << loaded.Error().Message() << ": " << loaded.Error().Where() << '\n';
        if (!chosen.found)
            std::cerr << path << ": " << NoTableFoundHint() << '\n';
        return ExitFailure;
    }
    const ReadingTable& table = *loaded;
    const auto warnings = CheckTable(table);
    for (const TableWarning& warning : warnings)
        std::cerr << path << ": line " << warning.line << ": " << warning.text << '\n';
    std::string verdict = path + ": " + std::to_string(table.TableCount())
                          + (table.TableCount() == 1 ? " rule, " : " rules, ");
    if (warnings.empty())
        verdict += "no warnings\n";
    else
        verdict += std::to_string(warnings.size()) + (warnings.size() == 1 ? " warning\n" : " warnings\n");
    if (Print(verdict, outputClosed) != 0)
        return ExitFailure;
    return options.strict && !warnings.empty() ? ExitFailure : 0;
}

// The transcriber to read with, or nothing when the table does not load, which is
// then told: the editor's message, then which file and what in it.
std::optional<Transcriber> LoadReadings(const std::optional<std::string>& named)
{
    const ChosenTable chosen = ChooseTable(named);
    auto built = Transcriber::FromTableFile(chosen.path);
    if (!built) {
        Fail(std::string(built.Error().Message()) + ": " + chosen.path.string() + ": " + built.Error().Where());
        if (!chosen.found)
            Fail(NoTableFoundHint());
        return std::nullopt;
    }
    return std::move(*built);
}

// Hands the document read through `read` to `write`: the document saved after
// the reading command (its lines with CR LF, or with --lf the LF other tools
// expect, made as the lines are rather than by a second pass over every
// piece), or with --html its study sheet.
IoResult<> WriteDocument(const std::function<IoResult<std::size_t>(char*, std::size_t)>& read,
                         const Transcriber& transcriber, const ReadingsOptions& options,
                         const std::function<IoResult<>(std::string_view)>& write)
{
    if (options.html)
        return WriteStudySheetOfDocument(read, transcriber, StudySheetTitle(options.input, options.output), write,
                                         OutputPieceBytes);
    return AddReadingsToDocument(read, transcriber, write, OutputPieceBytes, InputChunkBytes,
                                 options.lf ? std::string_view("\n") : CrLf);
}

// The output is written as well as it can be, but the user should know why
// words with accents read wrong, and how to mend the file.
void WarnOfWindows1252(const std::optional<std::string>& input)
{
    std::cerr << "tasquelo-readings: warning: " << input.value_or("standard input")
              << " is not UTF-8 but looks like Windows-1252; its accented letters cannot be read"
                 " (iconv -f WINDOWS-1252 -t UTF-8 converts it)\n";
}

// INPUT is read, and the output written, a piece at a time: neither is ever
// held whole.
int ReadDocument(const ReadingsOptions& options, ClosedStandardStreams closed)
{
    const std::optional<Transcriber> readings = LoadReadings(options.tablePath);
    if (!readings)
        return ExitFailure;
    const Transcriber& transcriber = *readings;
    auto input = InputFile::Open(options.input, closed.input);
    if (!input)
        return Fail(input.Error());
    // The saved document starts with the mark; the lines for other tools and
    // the study sheet do not.
    const std::string_view mark = options.html || options.lf ? std::string_view() : Utf8Bom;
    auto output = OpenOutput(options.output, closed.output, mark);
    if (!output)
        return Fail(output.Error());

    Windows1252Guess encoding;
    const auto read = [&](char* buffer, std::size_t size) {
        IoResult<std::size_t> got = input->Read(buffer, size);
        if (got && *got > 0)
            encoding.Feed(std::string_view(buffer, *got));
        return got;
    };
    const auto write = [&](std::string_view piece) { return (*output)->Write(piece); };
    IoResult<> written = WriteDocument(read, transcriber, options, write);
    if (written)
        written = (*output)->Finish();
    if (!written)
        return Fail(written.Error()); // a temporary file goes with `output`
    if (encoding.LooksLikeWindows1252())
        WarnOfWindows1252(options.input);
    return 0;
}

} // namespace

int main(int argc, char** argv)
try {
    const ClosedStandardStreams closed = ReserveStandardDescriptors();
    IgnoreFileSizeSignal();
    const auto parsed = ParseReadingsOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed)
        return FailUsage(parsed.Error());
    const ReadingsOptions& options = *parsed;
    if (options.help)
        return Print(ReadingsUsage(), closed.output);
    if (options.version)
        return Print("tasquelo-readings " TASQUELO_VERSION "\n", closed.output);
    if (options.check)
        return CheckTableFile(options, closed.output);
    return ReadDocument(options, closed);
} catch (const std::bad_alloc&) {
    // A line too long for the memory there is, or the like. The files are
    // closed, and a temporary file removed, by now.
    return Fail(std::strerror(ENOMEM));
}
