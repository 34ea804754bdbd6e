/*
 * Words a table failure in two ways: a fixed message chosen by its kind, and a place or reason
 * built from the fields that are filled.
 */
#include "table/TableError.h"

namespace tasquelo {

std::string_view TableError::Message() const
{
    switch (failure) {
    case TableFailure::AccessError: return "Table file access error";
    case TableFailure::FormatError: return "Table file format error";
    case TableFailure::TooManyRules: return "Too much elements on table.txt";
    case TableFailure::InvalidContent: break;
    }
    return "Invalid content in table.txt";
}

std::string TableError::Where() const
{
    // A system error takes precedence over line and detail.
    if (io)
        return io->reason;
    if (line == 0)
        return detail;
    return "line " + std::to_string(line) + ": " + detail;
}

} // namespace tasquelo
