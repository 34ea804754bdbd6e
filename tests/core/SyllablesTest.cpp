#include "sheet/Syllables.h"

#include <gtest/gtest.h>

#include <string>

using namespace tasquelo;

namespace {

// "can-[ción]": the syllables joined with hyphens, the stressed one in brackets.
// The stressed span, found without the vectors, must be exactly one of them.
std::string Marked(std::string_view word)
{
    const std::vector<std::string_view> syllables = Syllables(word);
    const std::optional<TextSpan> span = StressedSyllableSpan(word);
    std::optional<std::size_t> stressed;
    for (std::size_t i = 0; span && i < syllables.size(); ++i) {
        const auto begin = static_cast<std::size_t>(syllables[i].data() - word.data());
        if (begin == span->begin && begin + syllables[i].size() == span->end)
            stressed = i;
    }
    EXPECT_EQ(stressed.has_value(), span.has_value()) << word << ": the stress is no syllable";
    std::string marked;
    for (std::size_t i = 0; i < syllables.size(); ++i) {
        if (i > 0)
            marked += '-';
        marked += stressed == i ? "[" + std::string(syllables[i]) + "]" : std::string(syllables[i]);
    }
    return marked;
}

} // namespace

TEST(Syllables, SpanishWordsAndTheirStress)
{
    const struct {
        const char* word;
        const char* marked;
    } cases[] = {
        // Stress by the ending, and by the written accent.
        {"casa", "[ca]-sa"},
        {"joven", "[jo]-ven"},
        {"lunes", "[lu]-nes"},
        {"reloj", "re-[loj]"},
        {"ciudad", "ciu-[dad]"},
        {"canción", "can-[ción]"},
        {"árbol", "[ár]-bol"},
        {"lápiz", "[lá]-piz"},
        {"obstáculo", "obs-[tá]-cu-lo"},
        // A consonant before the final s or n makes the word aguda.
        {"robots", "ro-[bots]"},
        {"tictacs", "tic-[tacs]"},
        {"icebergs", "i-ce-[bergs]"},
        {"zigzags", "zig-[zags]"},
        {"complots", "com-[plots]"},
        {"Granollers", "Gra-no-[llers]"},
        {"Isern", "I-[sern]"},
        // A grave accent marks the stress as an acute does.
        {"Xàtiva", "[Xà]-ti-va"},
        {"Vallès", "Va-[llès]"},
        {"Empordà", "Em-por-[dà]"},
        {"Valle\xCC\x80s", "Va-[lle\xCC\x80s]"},
        // Hiatus: an accented i or u, and two of a, e, o.
        {"país", "pa-[ís]"},
        {"río", "[rí]-o"},
        {"reúne", "re-[ú]-ne"},
        {"oído", "o-[í]-do"},
        {"poeta", "po-[e]-ta"},
        {"leer", "le-[er]"},
        {"aéreo", "a-[é]-re-o"},
        {"chiita", "chi-[i]-ta"},
        // ui and iu stay one syllable whichever of the two bears the accent.
        {"cuídate", "[cuí]-da-te"},
        {"veintiún", "vein-[tiún]"},
        {"interviú", "in-ter-[viú]"},
        {"destruí", "des-[truí]"},
        // Diphthongs and triphthongs; a final y is a vowel, but counts as a
        // consonant for the stress.
        {"huevo", "[hue]-vo"},
        {"quiero", "[quie]-ro"},
        {"cuida", "[cui]-da"},
        {"aire", "[ai]-re"},
        {"agua", "[a]-gua"},
        {"Paraguay", "Pa-ra-[guay]"},
        {"averiguáis", "a-ve-ri-[guáis]"},
        {"paranoia", "pa-ra-[noi]-a"},
        {"reyes", "[re]-yes"},
        // The silent u of que, qui, gue, gui; the sounded ü.
        {"pingüino", "pin-[güi]-no"},
        {"cigüeña", "ci-[güe]-ña"},
        {"guitarra", "gui-[ta]-rra"},
        {"pequeño", "pe-[que]-ño"},
        {"guía", "[guí]-a"},
        // ch, ll, rr are one consonant; clusters open a syllable together.
        {"chico", "[chi]-co"},
        {"calle", "[ca]-lle"},
        {"perro", "[pe]-rro"},
        {"hablar", "ha-[blar]"},
        {"otro", "[o]-tro"},
        {"Madrid", "Ma-[drid]"},
        {"instrumento", "ins-tru-[men]-to"},
        {"construir", "cons-[truir]"},
        {"ñandú", "ñan-[dú]"},
        {"examen", "e-[xa]-men"},
        // An h between vowels does not part them; elsewhere it is a consonant.
        {"ahí", "a-[hí]"},
        {"búho", "[bú]-ho"},
        {"alcohol", "al-co-[hol]"},
        {"ahumado", "ahu-[ma]-do"},
        {"deshacer", "des-ha-[cer]"},
        // After a vowel, h with i or u and another vowel opens a syllable.
        {"cacahuete", "ca-ca-[hue]-te"},
        {"vihuela", "vi-[hue]-la"},
        {"Chihuahua", "Chi-[hua]-hua"},
        {"ahuecar", "a-hue-[car]"},
        {"rehuir", "re-[huir]"},
        // y between consonants is a vowel.
        {"Lydda", "[Lyd]-da"},
        {"Byron", "[By]-ron"},
        {"hydra", "[hy]-dra"},
        {"Sydney", "Syd-[ney]"},
        // The prefixes sub- and ab- keep their b before r and l, but only in
        // the words that have them.
        {"subrayar", "sub-ra-[yar]"},
        {"sublevar", "sub-le-[var]"},
        {"abrupto", "ab-[rup]-to"},
        {"sublime", "su-[bli]-me"},
        {"abrir", "a-[brir]"},
        // Capitals and decomposed accents are the same letters.
        {"CANCIÓN", "CAN-[CIÓN]"},
        {"Álvaro", "[Ál]-va-ro"},
        {"cancio\xCC\x81n", "can-[cio\xCC\x81n]"},
        {"ling\xC3\xBC\xC3\xADstica", "lin-[g\xC3\xBC\xC3\xADs]-ti-ca"},
        {"lingu\xCC\x88i\xCC\x81stica", "lin-[gu\xCC\x88i\xCC\x81s]-ti-ca"},
        {"pingu\xCC\x88ino", "pin-[gu\xCC\x88i]-no"},
        // One syllable, or no vowel at all: no mark.
        {"sol", "sol"},
        {"muy", "muy"},
        {"buey", "buey"},
        {"y", "y"},
        {"Sr", "Sr"},
        // Roman numerals and abbreviations in capitals are read as letters
        // or numbers, not by syllables; capitals that spell a word are not.
        {"II", "II"},
        {"III", "III"},
        {"XVIII", "XVIII"},
        {"EE", "EE"},
        {"UU", "UU"},
        {"EEUU", "EEUU"},
        {"CIVIL", "CI-[VIL]"},
        {"ONU", "[O]-NU"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Marked(c.word), c.marked) << c.word;
}
