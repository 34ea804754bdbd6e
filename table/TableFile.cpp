#include "table/TableFile.h"

#include "file/ReadFile.h"
#include "table/ReadingTable.h"
#include "text/Utf8Bom.h"

#include <string_view>

namespace tasquelo {

namespace {

constexpr char EndOfFileByte = '\x1A';

// Follows the bytes of a file as they come, the way the loader will take
// them, to know where reading can stop.
class WhereItStops {
public:
    // Where in `bytes` the file stops mattering: just after the first byte
    // that shows there is no byte-order mark (the loader refuses the table
    // then, whatever follows: a huge file that is no table is not read
    // whole), at its byte 26, or just after the first byte of the line past
    // the table's capacity; npos when every byte still matters.
    std::size_t StopIn(std::string_view bytes)
    {
        for (std::size_t i = 0; i < bytes.size(); ++i, ++seen_) {
            const char byte = bytes[i];
            if (seen_ < Utf8Bom.size() && byte != Utf8Bom[seen_])
                return i + 1;
            if (byte == EndOfFileByte)
                return i;
            // Any byte after the last line end the table may hold begins one
            // line too many, unless it is the LF of a CR LF.
            if (ends_ == ReadingTable::Capacity && !(byte == '\n' && afterCr_))
                return i + 1;
            if (byte == '\r' || (byte == '\n' && !afterCr_))
                ++ends_;
            afterCr_ = byte == '\r';
        }
        return std::string_view::npos;
    }

private:
    std::size_t seen_ = 0;
    std::size_t ends_ = 0;
    bool afterCr_ = false;
};

} // namespace

IoResult<std::string> ReadTableFileBytes(const std::filesystem::path& path)
{
    WhereItStops stops;
    return ReadRegularFile(path.string(), [&stops](std::string_view piece) { return stops.StopIn(piece); });
}

} // namespace tasquelo
