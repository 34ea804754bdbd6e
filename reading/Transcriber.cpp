#include "reading/Transcriber.h"

#include "reading/StripAccents.h"
#include "text/LowerCase.h"
#include "text/Utf8Char.h"

#include <cstring>

namespace tasquelo {

Transcriber::Transcriber(ReadingTable table)
    : table_(std::move(table))
{
    // Once an empty pattern is in a group nothing after it can be reached.
    std::array<bool, 256> closed{};
    for (std::size_t i = 0; i < table_.rules.size(); ++i) {
        const auto index = static_cast<std::uint16_t>(i);
        const std::string& pattern = table_.rules[i].Pattern;
        if (pattern.empty()) {
            for (std::size_t byte = 0; byte < 256; ++byte) {
                if (!closed[byte])
                    candidates_[byte].push_back(index);
                closed[byte] = true;
            }
        } else {
            const auto byte = static_cast<unsigned char>(pattern.front());
            if (!closed[byte])
                candidates_[byte].push_back(index);
        }
    }
}

bool Transcriber::MatchesAt(const Ttable& rule, std::string_view rest, std::size_t pos) const
{
    const std::string& pattern = rule.Pattern;
    if (rest.size() - pos < pattern.size() || std::memcmp(rest.data() + pos, pattern.data(), pattern.size()) != 0)
        return false;
    // The pattern's characters must be exactly the line's first characters
    // there: a pattern that ends in a cut-off sequence ("a" + C3) does not match
    // a line where that sequence is whole ("a" + C3 A9). Only a continuation
    // byte right after the match can tell them apart.
    const std::size_t end = pos + pattern.size();
    if (end == rest.size() || !IsContinuationByte(static_cast<unsigned char>(rest[end])))
        return true;
    std::size_t boundary = pos;
    while (boundary < end)
        boundary += CharLength(rest, boundary);
    return boundary == end;
}

void Transcriber::AppendReading(std::string_view line, std::string& out) const
{
    std::string rest;
    rest.reserve(line.size());
    AppendLowerCase(line, rest);
    StripAccentsInPlace(rest);

    std::size_t pos = 0;
    while (pos < rest.size()) {
        const Ttable* matched = nullptr;
        for (const std::uint16_t index : candidates_[static_cast<unsigned char>(rest[pos])]) {
            if (MatchesAt(table_.rules[index], rest, pos)) {
                matched = &table_.rules[index];
                break;
            }
        }
        if (matched == nullptr) {
            const std::size_t length = CharLength(rest, pos);
            out.append(rest, pos, length);
            pos += length;
            continue;
        }
        out.append(matched->Reading);
        pos = matched->Advance < 0 ? rest.size()
                                   : SkipChars(rest, pos, static_cast<std::size_t>(matched->Advance));
    }
}

std::string Transcriber::TranscribeLine(std::string_view line) const
{
    std::string out;
    out.reserve(line.size() * 2);
    AppendReading(line, out);
    return out;
}

std::string TranscribeLine(std::string_view line, const ReadingTable& table)
{
    return Transcriber(table).TranscribeLine(line);
}

} // namespace tasquelo
