// tasquelo-readings: the editor's reading command for whole files.

#include "cli/AtomicWrite.h"
#include "cli/ReadingsOptions.h"
#include "reading/AddReadings.h"
#include "table/TableCheck.h"
#include "table/TableLoader.h"
#include "text/FileBytes.h"
#include "text/Utf8Bom.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

using namespace tasquelo;

namespace {

constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

std::optional<std::string> ReadStandardInput()
{
    std::string bytes;
    char buffer[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0)
        bytes.append(buffer, got);
    if (std::ferror(stdin))
        return std::nullopt;
    return bytes;
}

bool WriteStandardOutput(std::string_view bytes)
{
    return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() && std::fflush(stdout) == 0;
}

int Fail(const std::string& message)
{
    std::cerr << "tasquelo-readings: " << message << '\n';
    return ExitFailure;
}

// The table author's view of a table: the editor's message and the line at
// fault when it does not load, otherwise what in it cannot work as written.
// Everything goes to standard output; the exit status tells the verdict.
int CheckTableFile(const ReadingsOptions& options)
{
    const auto loaded = LoadTableFile(options.tablePath);
    if (const auto* error = std::get_if<TableError>(&loaded)) {
        std::cout << error->Message() << '\n' << error->Where() << '\n';
        return ExitFailure;
    }
    const auto& table = std::get<ReadingTable>(loaded);
    const auto warnings = CheckTable(table);
    for (const TableWarning& warning : warnings)
        std::cout << "line " << warning.line << ": " << warning.text << '\n';
    std::cout << options.tablePath << ": " << table.TableCount() << (table.TableCount() == 1 ? " rule, " : " rules, ");
    if (warnings.empty())
        std::cout << "no warnings\n";
    else
        std::cout << warnings.size() << (warnings.size() == 1 ? " warning\n" : " warnings\n");
    std::cout.flush();
    return options.strict && !warnings.empty() ? ExitFailure : 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto parsed = ParseReadingsOptions(args);
    if (const auto* usage = std::get_if<UsageError>(&parsed)) {
        std::cerr << "tasquelo-readings: " << usage->message << "\nTry 'tasquelo-readings --help'.\n";
        return ExitUsage;
    }
    const auto& options = std::get<ReadingsOptions>(parsed);
    if (options.help) {
        std::cout << ReadingsUsage();
        return 0;
    }
    if (options.version) {
        std::cout << "tasquelo-readings " TASQUELO_VERSION "\n";
        return 0;
    }
    if (options.check)
        return CheckTableFile(options);

    auto loaded = LoadTableFile(options.tablePath);
    if (const auto* error = std::get_if<TableError>(&loaded)) {
        std::cerr << error->Message() << '\n';
        return ExitFailure;
    }
    const Transcriber transcriber(std::move(std::get<ReadingTable>(loaded)));

    std::error_code readError;
    const auto input = options.input ? ReadFileBytes(*options.input, readError) : ReadStandardInput();
    if (!input) {
        const std::string reason = readError ? readError.message() : std::strerror(errno);
        return Fail("cannot read " + options.input.value_or("standard input") + ": " + reason);
    }

    // The saved document is the mark and then the new text, which is written
    // out piece by piece as it is made rather than held whole.
    if (!options.output) {
        const auto write = [](std::string_view piece) { return WriteStandardOutput(piece); };
        if (!write(Utf8Bom) || !AddReadingsToDocument(*input, transcriber, write))
            return Fail(std::string("cannot write standard output: ") + std::strerror(errno));
        return 0;
    }
    std::string reason;
    AtomicFile output(*options.output, reason);
    if (!output.IsOpen())
        return Fail(reason);
    std::optional<std::string> failure = output.Write(Utf8Bom);
    if (!failure) {
        AddReadingsToDocument(*input, transcriber, [&](std::string_view piece) {
            failure = output.Write(piece);
            return !failure;
        });
    }
    if (!failure)
        failure = output.Commit();
    if (failure)
        return Fail(*failure);
    return 0;
}
