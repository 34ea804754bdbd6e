#include "sheet/NumberWords.h"

#include "text/Utf8Char.h"

#include <unicode/locid.h>
#include <unicode/rbnf.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tasquelo {

namespace {

// How a number is said, from ICU's rule-based spellout for Spanish.
enum class NumberForm {
    Cardinal,          // 21: veintiuno
    OrdinalMasculine,  // 21.º: vigésimo primero
    OrdinalFeminine,   // 21.ª: vigésima primera
    OrdinalApocopated, // 1.er: primer
};

// Building a formatter parses all of its rules: one per thread, on first use
// (formatting with a shared one is not promised to be safe).
const icu::RuleBasedNumberFormat* Spellout()
{
    thread_local const std::unique_ptr<icu::RuleBasedNumberFormat> formatter = [] {
        UErrorCode status = U_ZERO_ERROR;
        auto made = std::make_unique<icu::RuleBasedNumberFormat>(icu::URBNF_SPELLOUT, icu::Locale("es"), status);
        return U_FAILURE(status) ? nullptr : std::move(made);
    }();
    return formatter.get();
}

const char16_t* RuleSet(NumberForm form)
{
    switch (form) {
    case NumberForm::OrdinalMasculine: return u"%spellout-ordinal-masculine";
    case NumberForm::OrdinalFeminine: return u"%spellout-ordinal-feminine";
    case NumberForm::OrdinalApocopated: return u"%spellout-ordinal-masculine-adjective";
    case NumberForm::Cardinal: break;
    }
    // "uno", as one counts, not "un" or "una": the sheet cannot tell the noun.
    return u"%spellout-numbering";
}

std::optional<std::string> SpellNumber(std::int64_t value, NumberForm form)
{
    const icu::RuleBasedNumberFormat* formatter = Spellout();
    if (formatter == nullptr)
        return std::nullopt;
    icu::UnicodeString said;
    icu::FieldPosition position;
    UErrorCode status = U_ZERO_ERROR;
    formatter->format(value, icu::UnicodeString(RuleSet(form)), said, position, status);
    if (U_FAILURE(status))
        return std::nullopt;
    std::string utf8;
    said.toUTF8String(utf8);
    return utf8;
}

constexpr std::size_t MostDigits = 18; // fits an int64_t
constexpr std::size_t MostFractionDigitsAsNumber = 3;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::size_t DigitsAt(std::string_view line, std::size_t pos)
{
    std::size_t end = pos;
    while (end < line.size() && IsDigit(line[end]))
        ++end;
    return end - pos;
}

// The separators of thousands: a point, or a no-break, thin or narrow
// no-break space.
constexpr std::array<std::string_view, 4> GroupSeparators = {".", "\xC2\xA0", "\xE2\x80\x89", "\xE2\x80\xAF"};

std::string_view GroupSeparatorAt(std::string_view line, std::size_t pos)
{
    for (const std::string_view separator : GroupSeparators) {
        if (line.substr(pos, separator.size()) == separator)
            return separator;
    }
    return {};
}

// Digits said as one number, every leading zero said on its own.
std::optional<std::string> SayDigits(std::string_view digits)
{
    std::string said;
    std::size_t pos = 0;
    for (; pos + 1 < digits.size() && digits[pos] == '0'; ++pos)
        said += "cero ";
    std::int64_t value = 0;
    for (const char digit : digits.substr(pos))
        value = value * 10 + (digit - '0');
    const std::optional<std::string> number = SpellNumber(value, NumberForm::Cardinal);
    if (!number)
        return std::nullopt;
    return said + *number;
}

std::optional<std::string> SayFraction(std::string_view digits)
{
    if (digits.size() <= MostFractionDigitsAsNumber)
        return SayDigits(digits);
    std::string said;
    for (const char digit : digits) {
        const std::optional<std::string> one = SayDigits(std::string_view(&digit, 1));
        if (!one)
            return std::nullopt;
        said += said.empty() ? *one : " " + *one;
    }
    return said;
}

struct OrdinalMark {
    std::string_view written;
    NumberForm form;
};
constexpr std::array<OrdinalMark, 6> OrdinalMarks = {{
    {".\xC2\xBA", NumberForm::OrdinalMasculine},
    {"\xC2\xBA", NumberForm::OrdinalMasculine},
    {".\xC2\xAA", NumberForm::OrdinalFeminine},
    {"\xC2\xAA", NumberForm::OrdinalFeminine},
    {".er", NumberForm::OrdinalApocopated},
    {"er", NumberForm::OrdinalApocopated},
}};

// The number written at `begin` (a digit), when it is one of the forms said.
std::optional<SpokenSpan> NumberAt(std::string_view line, std::size_t begin)
{
    std::size_t pos = begin + DigitsAt(line, begin);
    std::string whole(line.substr(begin, pos - begin));
    // Groups of three after a first group of one to three digits.
    if (whole.size() <= 3) {
        const std::string_view separator = GroupSeparatorAt(line, pos);
        while (!separator.empty() && line.substr(pos, separator.size()) == separator
               && DigitsAt(line, pos + separator.size()) == 3) {
            whole += line.substr(pos + separator.size(), 3);
            pos += separator.size() + 3;
        }
    }
    if (whole.size() > MostDigits)
        return std::nullopt;
    const auto wholeValue = [&] {
        std::int64_t value = 0;
        for (const char digit : whole)
            value = value * 10 + (digit - '0');
        return value;
    };

    for (const OrdinalMark& mark : OrdinalMarks) {
        if (line.substr(pos, mark.written.size()) != mark.written || whole[0] == '0')
            continue;
        const TextSpan span{begin, pos + mark.written.size()};
        if (!StandsAlone(line, span))
            return std::nullopt;
        std::optional<std::string> said = SpellNumber(wholeValue(), mark.form);
        if (!said)
            return std::nullopt;
        return SpokenSpan{span, std::move(*said)};
    }

    std::optional<std::string> said = SayDigits(whole);
    if (pos + 1 < line.size() && line[pos] == ',' && IsDigit(line[pos + 1])) {
        const std::size_t fraction = DigitsAt(line, pos + 1);
        const std::optional<std::string> after = SayFraction(line.substr(pos + 1, fraction));
        if (!said || !after)
            return std::nullopt;
        *said += " coma " + *after;
        pos += 1 + fraction;
    }
    const TextSpan span{begin, pos};
    // A point or comma that joins further digits makes a number of another
    // form (3.14, 10.30, 1,2,3, 1.5000).
    const bool joinsMore = pos + 1 < line.size() && (line[pos] == '.' || line[pos] == ',') && IsDigit(line[pos + 1]);
    if (!said || joinsMore || !StandsAlone(line, span))
        return std::nullopt;
    return SpokenSpan{span, std::move(*said)};
}

} // namespace

std::vector<SpokenSpan> FindSpokenNumbers(std::string_view line)
{
    std::vector<SpokenSpan> numbers;
    std::size_t pos = 0;
    while (pos < line.size()) {
        if (!IsDigit(line[pos])) {
            ++pos;
            continue;
        }
        if (std::optional<SpokenSpan> number = NumberAt(line, pos)) {
            pos = number->text.end;
            numbers.push_back(std::move(*number));
            continue;
        }
        // Not a number said, and none starts inside it (the 14 of 3.14).
        while (pos < line.size()
               && (IsDigit(line[pos])
                   || ((line[pos] == '.' || line[pos] == ',') && pos + 1 < line.size() && IsDigit(line[pos + 1]))))
            ++pos;
    }
    return numbers;
}

} // namespace tasquelo
