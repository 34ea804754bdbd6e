#include "sheet/Syllables.h"

#include "text/AcuteVowels.h"
#include "text/CombiningMarks.h"
#include "text/Utf8Char.h"

#include <unicode/uchar.h>

#include <array>
#include <string>

namespace tasquelo {

namespace {

constexpr std::int32_t CombiningGrave = 0x0300;
constexpr std::int32_t CombiningAcute = 0x0301;

// One letter of a word, lower-cased, with its accent apart: "Á" is 'a' with an
// accent, and so is "À": Catalan names (Xàtiva, Vallès) mark the stress with a
// grave accent, and a reader stresses them where it stands. Combining marks
// belong to the letter before them, and those that compose with it make it the
// composed letter: "u" U+0308 is "ü".
struct Letter {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::int32_t base = 0;
    bool accented = false;
};

// What the letters loop asks ICU about the characters of U+0000-U+07FF (all
// of Latin, Greek and Cyrillic and the combining marks), asked once.
struct SmallScalar {
    std::int32_t lower = 0;
    bool mark = false;
};

// à è ì ò ù, which mark the stress as the acute vowels do (see Letter).
char PlainOfGraveVowel(std::int32_t scalar)
{
    switch (scalar) {
    case 0xE0: return 'a';
    case 0xE8: return 'e';
    case 0xEC: return 'i';
    case 0xF2: return 'o';
    case 0xF9: return 'u';
    default: return 0;
    }
}

const std::array<SmallScalar, 0x800>& SmallScalars()
{
    static const std::array<SmallScalar, 0x800> table = [] {
        std::array<SmallScalar, 0x800> built{};
        for (std::int32_t scalar = 0; scalar < 0x800; ++scalar)
            built[static_cast<std::size_t>(scalar)] = {u_tolower(scalar), IsCombiningMark(scalar)};
        return built;
    }();
    return table;
}

void Letters(std::string_view word, std::vector<Letter>& letters)
{
    letters.clear();
    const std::array<SmallScalar, 0x800>& small = SmallScalars();
    for (std::size_t pos = 0; pos < word.size();) {
        // ASCII is no mark, and without one after it, it is its own letter.
        const auto byte = static_cast<unsigned char>(word[pos]);
        if (byte < 0x80 && !IsCombiningMarkAt(word, pos + 1)) {
            letters.push_back({pos, pos + 1, small[byte].lower, false});
            ++pos;
            continue;
        }
        const std::size_t length = CharLength(word, pos);
        const std::int32_t scalar = ScalarAt(word, pos, length);
        const bool isSmall = scalar >= 0 && scalar < 0x800;
        const bool mark = isSmall ? small[static_cast<std::size_t>(scalar)].mark : IsCombiningMark(scalar);
        if (mark && !letters.empty()) {
            letters.back().end = pos + length;
            letters.back().accented = letters.back().accented || scalar == CombiningAcute || scalar == CombiningGrave;
            pos += length;
            continue;
        }
        std::size_t writtenBytes = length;
        std::int32_t letterScalar = scalar;
        if (IsCombiningMarkAt(word, pos + length)) {
            char composed[MaxScalarBytes];
            const ComposedCharacter character = ComposeCharacterAt(word, pos, composed);
            letterScalar = ScalarAt(std::string_view(composed, character.bytes), 0, character.bytes);
            writtenBytes = character.writtenBytes;
        }
        Letter letter{pos, pos + writtenBytes,
                      letterScalar < 0       ? letterScalar
                      : letterScalar < 0x800 ? small[static_cast<std::size_t>(letterScalar)].lower
                                             : u_tolower(letterScalar),
                      false};
        const char plain = PlainOfAcuteVowel(letter.base);
        const char unaccented = plain != 0 ? plain : PlainOfGraveVowel(letter.base);
        if (unaccented != 0) {
            letter.base = unaccented;
            letter.accented = true;
        }
        letters.push_back(letter);
        pos += writtenBytes;
    }
}

enum class Sound { Consonant, Strong, Weak };

// clang-format off
Sound VowelSound(std::int32_t base)
{
    switch (base) {
    case 'a': case 'e': case 'o':
    case 0xE2: case 0xE4: // â ä
    case 0xEA: case 0xEB: // ê ë
    case 0xF4: case 0xF6: // ô ö
        return Sound::Strong;
    case 'i': case 'u':
    case 0xFC:            // ü
    case 0xEE: case 0xEF: // î ï
    case 0xFB:            // û
        return Sound::Weak;
    default:
        return Sound::Consonant;
    }
}
// clang-format on

// A sound of the word: a vowel, or a consonant of one or two letters.
struct Unit {
    std::size_t begin = 0;
    std::size_t end = 0;
    Sound sound = Sound::Consonant;
    bool accented = false;
    std::int32_t base = 0; // the (first) letter, lower-cased
    bool single = false;   // a consonant of one letter
};

// clang-format off
bool IsVowel(const Unit& unit) { return unit.sound != Sound::Consonant; }
bool IsPlainWeak(const Unit& unit) { return unit.sound == Sound::Weak && !unit.accented; }
bool IsAccentedWeak(const Unit& unit) { return unit.sound == Sound::Weak && unit.accented; }

// i and y, u and ü are the same vowel for telling "iu" from "ii".
std::int32_t WeakVowel(const Unit& unit)
{
    switch (unit.base) {
    case 'i': case 'y': case 0xEE: case 0xEF:
        return 'i';
    default:
        return 'u';
    }
}
// clang-format on

void Units(const std::vector<Letter>& letters, std::vector<Unit>& units)
{
    units.clear();
    const auto baseAt = [&](std::size_t i) { return i < letters.size() ? letters[i].base : 0; };
    for (std::size_t i = 0; i < letters.size();) {
        const Letter& letter = letters[i];
        const std::int32_t base = letter.base;
        const std::int32_t next = baseAt(i + 1);
        std::size_t length = 1;
        Unit unit{letter.begin, letter.end, VowelSound(base), letter.accented, base, false};
        if ((base == 'c' && next == 'h') || (base == 'l' && next == 'l') || (base == 'r' && next == 'r')) {
            length = 2;
        } else if ((base == 'q' || base == 'g') && next == 'u' && !letters[i + 1].accented
                   && (baseAt(i + 2) == 'e' || baseAt(i + 2) == 'i')) {
            length = 2; // the u of que, qui, gue, gui is not said
        } else if (base == 'y' && i + 1 == letters.size()) {
            unit.sound = Sound::Weak; // hoy, muy, Paraguay; the word "y"
        } else if (base == 'y' && i > 0 && VowelSound(letters[i - 1].base) == Sound::Consonant
                   && VowelSound(next) == Sound::Consonant) {
            unit.sound = Sound::Weak; // Byron, Lydda: no vowel beside it to lean on
        } else {
            unit.single = unit.sound == Sound::Consonant;
        }
        unit.end = letters[i + length - 1].end;
        units.push_back(unit);
        i += length;
    }
}

// Whether vowel `b` joins the syllable that ends with vowel `a`.
bool Joins(const Unit& a, const Unit& b, bool syllableHasStrongVowel)
{
    // ui and iu are one syllable even when the second bears the accent: the
    // accent there only marks the stress (cuídate, veintiún, destruí).
    if (IsPlainWeak(a) && IsAccentedWeak(b) && WeakVowel(a) != WeakVowel(b))
        return !syllableHasStrongVowel;
    if (IsAccentedWeak(a) || IsAccentedWeak(b))
        return false; // país, río, reúne
    if (!IsPlainWeak(a) && !IsPlainWeak(b))
        return false; // poeta, leer
    if (IsPlainWeak(a) && IsPlainWeak(b))
        return WeakVowel(a) != WeakVowel(b); // ciudad, cuida, muy; but chiita
    // One strong vowel per syllable: Paraguay, but paranoia is noi-a.
    return IsPlainWeak(b) || !syllableHasStrongVowel;
}

// Consonants that open a syllable together.
bool IsCluster(const Unit& first, const Unit& second)
{
    if (!first.single || !second.single)
        return false;
    // clang-format off
    switch (first.base) {
    case 'p': case 'b': case 'f': case 'c': case 'g': case 'k':
        return second.base == 'l' || second.base == 'r';
    case 't': case 'd':
        return second.base == 'r';
    default:
        return false;
    }
    // clang-format on
}

// The prefixes sub- and ab- keep their b when the stem starts with r or l
// (sub-ra-yar, ab-rup-to), where the b would otherwise open the next syllable
// with it. Most words that start so have no prefix (su-bli-me, a-brir), so the
// prefixed ones are listed by the start of their stem.
constexpr std::string_view PrefixedWords[] = {
    "subray", "subrog", "subreg", "subrep", "subrut", "sublev", "sublun", "subling", "abrog", "abrupt",
};

// Where the prefix of a listed word ends, in bytes; 0 for other words.
std::size_t PrefixEnd(const std::vector<Letter>& letters)
{
    for (const std::string_view start : PrefixedWords) {
        if (letters.size() <= start.size())
            continue;
        bool matches = true;
        for (std::size_t i = 0; i < start.size() && matches; ++i)
            matches = letters[i].base == start[i];
        if (matches)
            return letters[start.find_first_of("rl")].begin;
    }
    return 0;
}

// A Roman numeral in its usual form: XIX, MCMXCIV, but not CIVIL.
bool IsRomanNumeral(std::string_view word)
{
    std::size_t pos = 0;
    while (pos < word.size() && pos < 3 && word[pos] == 'M')
        ++pos;
    // Each place is one of the nine digits written with its own one, five and
    // ten, tried longest first; the first that fits is the right one, as no
    // place starts with a symbol of the place before it.
    constexpr std::string_view places[] = {"CDM", "XLC", "IVX"};
    for (const std::string_view symbols : places) {
        const char one = symbols[0];
        const char five = symbols[1];
        const char ten = symbols[2];
        const std::string digits[] = {
            {one, ten}, {one, five}, {five, one, one, one}, {five, one, one}, {five, one}, {five}, {one, one, one},
            {one, one}, {one},
        };
        for (const std::string& digit : digits) {
            if (word.substr(pos, digit.size()) == digit) {
                pos += digit.size();
                break;
            }
        }
    }
    return !word.empty() && pos == word.size();
}

// A Roman numeral (II, XIX) or an abbreviation that doubles its capitals for
// the plural (EE. UU., CC. OO.) is said as a number or letter by letter, so it
// has no syllables of its own to stress.
bool IsReadAsLetters(std::string_view word)
{
    if (word.empty())
        return false;
    for (const char c : word) {
        if (c < 'A' || c > 'Z')
            return false;
    }
    if (IsRomanNumeral(word))
        return true;
    if (word.size() % 2 != 0)
        return false;
    for (std::size_t i = 0; i < word.size(); i += 2) {
        if (word[i] != word[i + 1])
            return false;
    }
    return true;
}

struct Nucleus {
    std::size_t first = 0; // units
    std::size_t last = 0;
    bool hasStrong = false;
};

// The buffers of one word's syllables, kept from word to word so that a page
// of words allocates nothing once they have grown.
struct SyllableScratch {
    std::vector<Letter> letters;
    std::vector<Unit> units;
    std::vector<Nucleus> nuclei;
    std::vector<std::size_t> starts; // bytes of the word where each syllable starts
};

SyllableScratch& Scratch()
{
    thread_local SyllableScratch scratch;
    return scratch;
}

// Fills `scratch` with the letters of `word` and where its syllables start;
// false when it has fewer than two (then `starts` is left empty).
bool SplitSyllables(std::string_view word, SyllableScratch& scratch)
{
    scratch.starts.clear();
    if (IsReadAsLetters(word))
        return false;
    const std::vector<Letter>& letters = scratch.letters;
    Letters(word, scratch.letters);
    std::vector<Unit>& units = scratch.units;
    Units(letters, units);
    const std::size_t prefixEnd = PrefixEnd(letters);
    std::vector<Nucleus>& nuclei = scratch.nuclei;
    nuclei.clear();
    for (std::size_t k = 0; k < units.size(); ++k) {
        const Unit& unit = units[k];
        if (!IsVowel(unit))
            continue;
        const bool strong = !IsPlainWeak(unit);
        if (!nuclei.empty()) {
            Nucleus& previous = nuclei.back();
            const std::size_t after = previous.last + 1;
            // An h between the two vowels does not part them (ahu-ma-do), unless
            // an i or u and another vowel follow it: then hu and hi are said as
            // a consonant that opens the next syllable (ca-ca-hue-te, re-huir).
            const bool afterH = after + 1 == k && units[after].single && units[after].base == 'h';
            const bool hOpens = afterH && IsPlainWeak(unit) && k + 1 < units.size() && IsVowel(units[k + 1]);
            const bool adjacent = after == k || (afterH && !hOpens);
            if (adjacent && Joins(units[previous.last], unit, previous.hasStrong)) {
                previous.last = k;
                previous.hasStrong = previous.hasStrong || strong;
                continue;
            }
        }
        nuclei.push_back({k, k, strong});
    }
    if (nuclei.size() < 2)
        return false;

    scratch.starts.push_back(0);
    for (std::size_t j = 0; j + 1 < nuclei.size(); ++j) {
        const std::size_t firstConsonant = nuclei[j].last + 1;
        const std::size_t nextVowel = nuclei[j + 1].first;
        const std::size_t consonants = nextVowel - firstConsonant;
        std::size_t opens = nextVowel; // the unit that opens the next syllable
        if (consonants == 1)
            opens = firstConsonant;
        else if (consonants >= 2)
            opens = IsCluster(units[nextVowel - 2], units[nextVowel - 1]) ? nextVowel - 2 : nextVowel - 1;
        if (consonants >= 2 && units[opens].begin < prefixEnd && prefixEnd < units[nextVowel].begin)
            opens = nextVowel - 1; // sub-ra-yar: the r or l alone opens the stem
        scratch.starts.push_back(units[opens].begin);
    }
    return true;
}

// The stressed one of `count` syllables (two or more) whose letters are
// `letters`, the syllable of each told by `syllableOf`.
template <typename SyllableOf>
std::size_t StressedOf(const std::vector<Letter>& letters, std::size_t count, SyllableOf syllableOf)
{
    for (const Letter& letter : letters) {
        if (letter.accented && VowelSound(letter.base) != Sound::Consonant)
            return syllableOf(letter);
    }
    // n or s after another consonant does not count: robots and icebergs are
    // said like reloj, not like lunes.
    std::int32_t end = 0;
    std::int32_t beforeEnd = 0;
    const std::size_t last = count - 1;
    if (!letters.empty() && syllableOf(letters.back()) == last) {
        end = letters.back().base;
        if (letters.size() >= 2 && syllableOf(letters[letters.size() - 2]) == last)
            beforeEnd = letters[letters.size() - 2].base;
    }
    const bool nOrS = (end == 'n' || end == 's') && VowelSound(beforeEnd) != Sound::Consonant;
    const bool llana = VowelSound(end) != Sound::Consonant || nOrS;
    return llana ? count - 2 : count - 1;
}

} // namespace

std::vector<std::string_view> Syllables(std::string_view word)
{
    SyllableScratch& scratch = Scratch();
    if (!SplitSyllables(word, scratch))
        return word.empty() ? std::vector<std::string_view>{} : std::vector<std::string_view>{word};
    std::vector<std::string_view> syllables;
    const std::vector<std::size_t>& starts = scratch.starts;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : word.size();
        syllables.push_back(word.substr(starts[i], end - starts[i]));
    }
    return syllables;
}

std::optional<TextSpan> StressedSyllableSpan(std::string_view word)
{
    SyllableScratch& scratch = Scratch();
    if (!SplitSyllables(word, scratch))
        return std::nullopt;
    const std::vector<std::size_t>& starts = scratch.starts;
    // The letters are asked in order, but the last ones twice: look up from
    // the start each time the order goes back.
    std::size_t syllable = 0;
    const std::size_t stressed = StressedOf(scratch.letters, starts.size(), [&](const Letter& letter) {
        if (letter.begin < starts[syllable])
            syllable = 0;
        while (syllable + 1 < starts.size() && letter.begin >= starts[syllable + 1])
            ++syllable;
        return syllable;
    });
    const std::size_t end = stressed + 1 < starts.size() ? starts[stressed + 1] : word.size();
    return TextSpan{starts[stressed], end};
}

} // namespace tasquelo
