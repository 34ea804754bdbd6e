#include "sheet/Abbreviations.h"

#include <array>
#include <bit>
#include <cstdint>
#include <optional>

namespace tasquelo {

namespace {

struct Abbreviation {
    std::string_view written; // a space here: any of Spaces, or none
    std::string_view said;
};

// A short list of what a learner meets in news and letters, written as the
// RAE lists them; a capital where a sentence may start with one.
constexpr std::array<Abbreviation, 24> Abbreviations = {{
    {"EE. UU.", "Estados Unidos"},
    {"EEUU", "Estados Unidos"},
    {"n.\xC2\xBA", "n\xC3\xBAmero"},
    {"N.\xC2\xBA", "n\xC3\xBAmero"},
    {"n\xC3\xBAm.", "n\xC3\xBAmero"},
    {"p. ej.", "por ejemplo"},
    {"P. ej.", "por ejemplo"},
    {"a. C.", "antes de Cristo"},
    {"d. C.", "despu\xC3\xA9s de Cristo"},
    {"etc.", "etc\xC3\xA9tera"},
    {"Sr.", "se\xC3\xB1or"},
    {"Sra.", "se\xC3\xB1ora"},
    {"Sres.", "se\xC3\xB1ores"},
    {"Srta.", "se\xC3\xB1orita"},
    {"Dr.", "doctor"},
    {"Dra.", "doctora"},
    {"Ud.", "usted"},
    {"Uds.", "ustedes"},
    {"Vd.", "usted"},
    {"Vds.", "ustedes"},
    {"p\xC3\xA1g.", "p\xC3\xA1gina"},
    {"tel.", "tel\xC3\xA9"
             "fono"},
    {"S. A.", "sociedad an\xC3\xB3nima"},
    {"Avda.", "avenida"},
}};

constexpr std::array<std::string_view, 3> Spaces = {" ", "\xC2\xA0", "\xE2\x80\xAF"};

// The end of `written` when it stands at `pos` of `line`.
std::optional<std::size_t> MatchAt(std::string_view line, std::size_t pos, std::string_view written)
{
    for (const char c : written) {
        if (c == ' ') {
            for (const std::string_view space : Spaces) {
                if (line.substr(pos, space.size()) == space) {
                    pos += space.size();
                    break;
                }
            }
            continue;
        }
        if (pos >= line.size() || line[pos] != c)
            return std::nullopt;
        ++pos;
    }
    return pos;
}

// For every byte, the abbreviations that start with it: bit i for the i-th of
// the list, so that taking the bits from the lowest keeps the list's order.
// Most bytes of a line start none, and are passed over at a glance.
constexpr std::array<std::uint32_t, 256> StartingWith = [] {
    static_assert(Abbreviations.size() <= 32);
    std::array<std::uint32_t, 256> table{};
    for (std::size_t i = 0; i < Abbreviations.size(); ++i)
        table[static_cast<unsigned char>(Abbreviations[i].written[0])] |= std::uint32_t{1} << i;
    return table;
}();

bool IsAsciiLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

} // namespace

std::vector<SpokenSpan> FindSpokenAbbreviations(std::string_view line)
{
    std::vector<SpokenSpan> found;
    std::size_t pos = 0;
    while (pos < line.size()) {
        std::uint32_t candidates = StartingWith[static_cast<unsigned char>(line[pos])];
        // After a letter or digit nothing stands alone (see StandsAlone).
        if (candidates == 0 || (pos > 0 && IsAsciiLetterOrDigit(line[pos - 1]))) {
            ++pos;
            continue;
        }
        std::optional<SpokenSpan> here;
        for (; candidates != 0; candidates &= candidates - 1) {
            const Abbreviation& abbreviation = Abbreviations[static_cast<std::size_t>(std::countr_zero(candidates))];
            const std::optional<std::size_t> end = MatchAt(line, pos, abbreviation.written);
            if (end && StandsAlone(line, {pos, *end})) {
                here = SpokenSpan{{pos, *end}, std::string(abbreviation.said)};
                break;
            }
        }
        if (here) {
            pos = here->text.end;
            found.push_back(std::move(*here));
        } else {
            ++pos;
        }
    }
    return found;
}

} // namespace tasquelo
