#include "table/TableLoader.h"

#include "table/NumberField.h"
#include "table/TableFile.h"
#include "text/LineReader.h"
#include "text/Utf8Bom.h"

#include <cerrno>
#include <new>

namespace tasquelo {

namespace {

TableError Invalid(std::size_t line, std::string detail)
{
    return {TableFailure::InvalidContent, line, std::move(detail)};
}

TableError AccessError(IoError why)
{
    return {TableFailure::AccessError, 0, {}, std::move(why)};
}

// Parses "Pattern TAB Reading TAB Advance" into a rule, or says what is wrong.
Result<Ttable, TableError> ParseRule(std::string_view text, std::size_t lineNumber)
{
    const std::size_t firstTab = text.find('\t');
    if (firstTab == std::string_view::npos)
        return Invalid(lineNumber, "no TAB");
    const std::size_t secondTab = text.find('\t', firstTab + 1);
    if (secondTab == std::string_view::npos)
        return Invalid(lineNumber, "no second TAB");

    const std::string_view numberField = text.substr(secondTab + 1);
    const auto number = ParseNumberField(numberField);
    if (!number)
        return Invalid(lineNumber, "'" + std::string(numberField) + "' is not a number");
    const std::int16_t advance = TruncateTo16Bits(*number);
    // A rule that consumes nothing would make the reading stand still forever.
    if (advance == 0)
        return Invalid(lineNumber, "the advance '" + std::string(numberField) + "' is 0 as a 16-bit number");

    return Ttable{std::string(text.substr(0, firstTab)),
                  std::string(text.substr(firstTab + 1, secondTab - firstTab - 1)), advance};
}

} // namespace

TableLoadResult ParseTable(std::string_view bytes)
{
    ReadingTable table;
    LineReader reader(bytes);
    std::size_t lineNumber = 0;
    while (!reader.AtEnd()) {
        std::string_view line = reader.ReadLine();
        ++lineNumber;
        if (lineNumber == 1) {
            if (!StartsWithBom(line))
                return TableError{TableFailure::FormatError, 1, "no byte-order mark"};
            // The rest of the first line is a rule like any other, read whole.
            line.remove_prefix(Utf8Bom.size());
        }
        // Counted before parsing: a 301st line fails whatever it holds.
        if (lineNumber > ReadingTable::Capacity)
            return TableError{TableFailure::TooManyRules, lineNumber, "more than 300 rules"};

        Result<Ttable, TableError> rule = ParseRule(line, lineNumber);
        if (!rule)
            return rule.Error();
        table.rules.push_back(std::move(*rule));
    }
    return table;
}

TableLoadResult LoadTableFile(const std::filesystem::path& path)
{
    // Whatever the file, the answer is a table or an error, never an
    // exception: the editor and the reader both start here.
    try {
        const auto bytes = ReadTableFileBytes(path);
        if (!bytes)
            return AccessError(bytes.Error());
        return ParseTable(*bytes);
    } catch (const std::bad_alloc&) {
        return AccessError(IoError::FromErrno(IoAction::Read, path.string(), ENOMEM));
    }
}

} // namespace tasquelo
