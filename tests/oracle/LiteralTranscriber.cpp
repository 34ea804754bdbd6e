#include "tests/oracle/LiteralTranscriber.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace tasquelo::oracle {

namespace {

// A lead byte C0-DF, E0-EF or F0-F7 with all the continuation bytes it
// announces is one character; any other byte is a character alone.
std::size_t LengthOfCharacterAt(std::string_view text, std::size_t pos)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t announced = 0;
    if (lead >= 0xC0 && lead <= 0xDF)
        announced = 1;
    else if (lead >= 0xE0 && lead <= 0xEF)
        announced = 2;
    else if (lead >= 0xF0 && lead <= 0xF7)
        announced = 3;
    for (std::size_t i = 1; i <= announced; ++i) {
        if (pos + i >= text.size())
            return 1;
        if ((static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80)
            return 1;
    }
    return announced + 1;
}

std::size_t CountCharacters(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += LengthOfCharacterAt(text, pos))
        ++count;
    return count;
}

std::vector<std::string> Characters(std::string_view text)
{
    std::vector<std::string> characters;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t length = LengthOfCharacterAt(text, pos);
        characters.emplace_back(text.substr(pos, length));
        pos += length;
    }
    return characters;
}

// The bytes of the first `count` characters of `text`; false when it has fewer.
bool FirstCharacters(std::string_view text, std::size_t count, std::string_view& prefix)
{
    std::size_t end = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (end == text.size())
            return false;
        end += LengthOfCharacterAt(text, end);
    }
    prefix = text.substr(0, end);
    return true;
}

// The scalar value of `character` when it is exactly one well-formed one, else -1.
UChar32 ScalarOf(const std::string& character)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(character.data());
    const auto length = static_cast<std::int32_t>(character.size());
    std::int32_t offset = 0;
    UChar32 cp = 0;
    U8_NEXT(bytes, offset, length, cp);
    return offset == length ? cp : -1;
}

// A character of the line with the combining marks it took, and where in the
// line as given it starts.
struct WrittenCharacter {
    std::size_t begin = 0;
    std::string text;
};

// The line split into characters, each with the marks of U+0300-U+036F after
// it that it composes with: while the character so far and the next such mark
// normalise (NFC) to one character, that character takes the mark's place.
std::vector<WrittenCharacter> ComposedCharacters(std::string_view line)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status))
        throw std::runtime_error("no NFC data in ICU");
    std::vector<WrittenCharacter> characters;
    bool takesMarks = false; // whether the last character may still take a mark
    std::size_t pos = 0;
    for (const std::string& character : Characters(line)) {
        const UChar32 cp = ScalarOf(character);
        if (takesMarks && cp >= 0x300 && cp <= 0x36F) {
            std::string joined = characters.back().text + character;
            const icu::UnicodeString normalized = nfc->normalize(icu::UnicodeString::fromUTF8(joined), status);
            if (U_FAILURE(status))
                throw std::runtime_error("NFC failed");
            if (normalized.countChar32() == 1) {
                characters.back().text.clear();
                normalized.toUTF8String(characters.back().text);
                pos += character.size();
                continue;
            }
        }
        takesMarks = cp >= 0;
        characters.push_back({pos, character});
        pos += character.size();
    }
    return characters;
}

std::string LowerCaseCharacter(const std::string& character)
{
    // Only a well-formed scalar value that fills the whole character is mapped;
    // anything else (stray bytes, overlong forms, surrogates) stays as it is.
    const UChar32 cp = ScalarOf(character);
    if (cp < 0)
        return character;
    std::uint8_t buffer[U8_MAX_LENGTH];
    std::int32_t written = 0;
    // A scalar value lower-cases to a scalar value: never negative.
    U8_APPEND_UNSAFE(buffer, written, static_cast<std::uint32_t>(u_tolower(cp)));
    return std::string(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(written));
}

} // namespace

std::string LowerCaseLiterally(std::string_view text)
{
    std::string out;
    for (const std::string& character : Characters(text))
        out += LowerCaseCharacter(character);
    return out;
}

std::string ComposeMarksLiterally(std::string_view text)
{
    std::string out;
    for (const WrittenCharacter& character : ComposedCharacters(text))
        out += character.text;
    return out;
}

std::string StripAccentsLiterally(std::string_view text)
{
    static const std::vector<std::string> accented = {"\xC3\xA1", "\xC3\xA9", "\xC3\xAD", "\xC3\xB3", "\xC3\xBA"};
    static const std::string plain = "aeiou";
    std::string out;
    for (const std::string& character : Characters(text)) {
        bool folded = false;
        for (std::size_t i = 0; i < accented.size(); ++i) {
            if (character == accented[i]) {
                out += plain[i];
                folded = true;
            }
        }
        if (!folded)
            out += character;
    }
    return out;
}

std::vector<LiteralStep> AlignLineLiterally(std::string_view line, const ReadingTable& table)
{
    for (const Ttable& rule : table.rules) {
        if (rule.Advance == 0)
            throw std::invalid_argument("a rule with Advance 0 never finishes");
    }

    std::vector<std::size_t> patternLengths;
    for (const Ttable& rule : table.rules)
        patternLengths.push_back(CountCharacters(rule.Pattern));

    // Where each character of the line (with the marks it took) starts, in
    // the line as given: lower-casing and folding change bytes, never the
    // number of characters.
    std::vector<std::size_t> starts;
    std::string rest;
    for (const WrittenCharacter& character : ComposedCharacters(line)) {
        starts.push_back(character.begin);
        rest += StripAccentsLiterally(LowerCaseLiterally(character.text));
    }
    starts.push_back(line.size());
    if (CountCharacters(rest) + 1 != starts.size())
        throw std::logic_error("folding changed the number of characters");
    std::vector<LiteralStep> steps;
    std::size_t done = 0; // characters consumed so far
    std::string_view prefix;
    while (!rest.empty()) {
        const std::size_t left = CountCharacters(rest);
        LiteralStep step;
        std::size_t consumedChars = 1;
        bool matched = false;
        for (std::size_t i = 0; i < table.rules.size(); ++i) {
            const Ttable& rule = table.rules[i];
            if (!FirstCharacters(rest, patternLengths[i], prefix) || prefix != rule.Pattern)
                continue;
            step.reading = rule.Reading;
            if (rule.Advance < 0 || static_cast<std::size_t>(rule.Advance) > left)
                consumedChars = left;
            else
                consumedChars = static_cast<std::size_t>(rule.Advance);
            matched = true;
            break;
        }
        if (!matched)
            step.reading = rest.substr(0, LengthOfCharacterAt(rest, 0));
        FirstCharacters(rest, consumedChars, prefix);
        rest.erase(0, prefix.size());
        step.lineBegin = starts[done];
        done += consumedChars;
        step.lineEnd = starts[done];
        steps.push_back(std::move(step));
    }
    return steps;
}

std::string TranscribeLineLiterally(std::string_view line, const ReadingTable& table)
{
    std::string out;
    for (const LiteralStep& step : AlignLineLiterally(line, table))
        out += step.reading;
    return out;
}

} // namespace tasquelo::oracle
