// Arbitrary bytes as a table file, as a document file and as editor text: the
// loader, the document decoder and the reading command must take anything
// without crashing, and keep their basic promises.

#include "document/DocumentFormat.h"
#include "file/IoResult.h"
#include "reading/AddReadings.h"
#include "table/TableLoader.h"
#include "text/LineBreaks.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

const tasquelo::Transcriber& SpanishLikeTranscriber()
{
    static const tasquelo::Transcriber transcriber = *tasquelo::Transcriber::Build(tasquelo::ReadingTable{{
        {"ch", "チ", 2},
        {"ca", "カ", 2},
        {"que", "ケ", 3},
        {"c", "ク", 1},
        {"\xC3\xB1"
         "a",
         "ニャ", 2},
        {"a", "ア", 1},
        {"e", "エ", 1},
        {"rr", "ッ", 1},
        {"la", "ラ", 2},
        {"z", "ス", -1},
    }});
    return transcriber;
}

void Check(bool promise)
{
    if (!promise)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const auto loaded = tasquelo::ParseTable(bytes);
    if (loaded) {
        Check(loaded->TableCount() <= tasquelo::ReadingTable::Capacity);
        for (const tasquelo::Ttable& rule : loaded->rules)
            Check(rule.Advance != 0);
    } else {
        Check(!loaded.Error().Message().empty());
    }

    const tasquelo::DecodedDocument document = tasquelo::DecodeDocument(bytes);
    const std::string text = tasquelo::AddReadings(document.text, SpanishLikeTranscriber());
    // The new text holds only CR LF line breaks and always ends with one.
    Check(tasquelo::HasOnlyCrLf(text));
    Check(text.size() >= 2 && text.ends_with("\r\n"));

    // In pieces, straight from the file's bytes, as the command-line reader
    // writes it: the same bytes.
    std::string joined;
    tasquelo::AddReadingsToDocument(
        bytes, SpanishLikeTranscriber(),
        [&](std::string_view piece) {
            joined += piece;
            return tasquelo::IoResult<>();
        },
        64);
    Check(joined == text);

    // The same, the file read a few bytes at a time.
    const std::size_t chunkBytes = 1 + size % 7;
    std::size_t given = 0;
    joined.clear();
    const auto read = [&](char* buffer, std::size_t wanted) -> tasquelo::IoResult<std::size_t> {
        const std::size_t count = std::min(wanted, bytes.size() - given);
        bytes.copy(buffer, count, given);
        given += count;
        return count;
    };
    tasquelo::AddReadingsToDocument(
        read, SpanishLikeTranscriber(),
        [&](std::string_view piece) {
            joined += piece;
            return tasquelo::IoResult<>();
        },
        64, chunkBytes);
    Check(joined == text);

    // Editor text with lone CR and LF, straight from the bytes.
    const std::string direct = tasquelo::AddReadings(bytes, SpanishLikeTranscriber());
    Check(tasquelo::HasOnlyCrLf(direct));
    return 0;
}
