#include "table/TableCheck.h"

#include "text/AcuteVowels.h"
#include "text/Utf8Char.h"

#include <unicode/uchar.h>

#include <cstdint>
#include <optional>

namespace tasquelo {

namespace {

std::string Quoted(const std::string& pattern)
{
    return "'" + pattern + "'";
}

std::string Characters(std::size_t count)
{
    return std::to_string(count) + (count == 1 ? " character" : " characters");
}

// The letters of `pattern` that lines never hold once they are lower-cased and
// their acute accents folded, each kind listed once in order of appearance.
struct UnreachableLetters {
    std::string upperCase;
    std::string accented;
};

void AppendOnce(std::string& letters, std::string_view letter)
{
    // Letters are whole characters, so a plain search cannot match across two.
    if (letters.find(letter) == std::string::npos)
        letters.append(letter);
}

UnreachableLetters FindUnreachableLetters(const std::string& pattern)
{
    UnreachableLetters found;
    for (const Utf8Char c : Utf8Chars(pattern)) {
        const UChar32 cp = c.scalar;
        // Bytes that are not a character pass through lower-casing unchanged,
        // so they can still match.
        if (cp < 0)
            continue;
        const std::string_view letter(pattern.data() + c.pos, c.length);
        if (u_tolower(cp) != cp)
            AppendOnce(found.upperCase, letter);
        else if (PlainOfAcuteVowel(cp) != 0)
            AppendOnce(found.accented, letter);
    }
    return found;
}

// True when `earlier` matches wherever `later` would: its characters are the
// first characters of `later`.
bool IsCharacterPrefix(const std::string& earlier, const std::string& later)
{
    const std::size_t end = SkipChars(later, 0, CountChars(earlier));
    return later.compare(0, end, earlier) == 0;
}

} // namespace

std::vector<TableWarning> CheckTable(const ReadingTable& table)
{
    std::vector<TableWarning> warnings;
    std::vector<bool> canMatch(table.rules.size(), true);

    for (std::size_t i = 0; i < table.rules.size(); ++i) {
        const Ttable& rule = table.rules[i];
        const std::size_t line = i + 1;

        // The first earlier rule that matches wherever this one would is the
        // one that wins there; report that one.
        for (std::size_t j = 0; j < i; ++j) {
            const Ttable& earlier = table.rules[j];
            if (!canMatch[j] || !IsCharacterPrefix(earlier.Pattern, rule.Pattern))
                continue;
            const std::string where = " on line " + std::to_string(j + 1);
            if (earlier.Pattern == rule.Pattern)
                warnings.push_back({line, "duplicate pattern " + Quoted(rule.Pattern) + " (first" + where
                                              + "): this rule never matches"});
            else if (earlier.Pattern.empty())
                warnings.push_back({line, "never matches: the empty pattern" + where + " matches everywhere first"});
            else
                warnings.push_back(
                    {line, "never matches: the pattern " + Quoted(earlier.Pattern) + where + " matches first"});
            break;
        }

        const UnreachableLetters letters = FindUnreachableLetters(rule.Pattern);
        if (!letters.upperCase.empty()) {
            warnings.push_back({line, "upper-case " + Quoted(letters.upperCase) + " in the pattern "
                                          + Quoted(rule.Pattern)
                                          + ": lines are lower-cased before reading, so it never matches"});
        }
        if (!letters.accented.empty()) {
            warnings.push_back({line, "accented " + Quoted(letters.accented) + " in the pattern " + Quoted(rule.Pattern)
                                          + ": acute accents are folded before reading, so it never matches"});
        }
        canMatch[i] = letters.upperCase.empty() && letters.accented.empty();

        const std::size_t looked = CountChars(rule.Pattern);
        if (rule.Advance > 0 && static_cast<std::size_t>(rule.Advance) > looked) {
            warnings.push_back({line, "advance " + std::to_string(rule.Advance) + " consumes "
                                          + Characters(static_cast<std::size_t>(rule.Advance) - looked)
                                          + " more than the pattern " + Quoted(rule.Pattern) + " looks at"});
        }
    }
    return warnings;
}

} // namespace tasquelo
