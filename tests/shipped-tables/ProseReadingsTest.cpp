// Everyday Spanish prose through the shipped tables: it borrows names and
// words from other European languages, so no Latin letter of theirs may reach
// a reading; doubled consonant letters are read once, as Spanish speakers say
// them; abbreviations read as the words they stand for.

#include "reading/Transcriber.h"
#include "table/TableLoader.h"

#include <gtest/gtest.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

using namespace tasquelo;

namespace {

const std::filesystem::path SourceDir = TASQUELO_SOURCE_DIR;
const std::filesystem::path FixtureDir = TASQUELO_TABLE_FIXTURES;

Transcriber LoadShipped(const char* table)
{
    TableLoadResult loaded = LoadTableFile(SourceDir / table);
    if (!loaded) {
        ADD_FAILURE() << table << ": " << loaded.Error().Message() << " (" << loaded.Error().Where() << ")";
        return *Transcriber::Build(ReadingTable{});
    }
    return *Transcriber::Build(std::move(*loaded));
}

// The letters of Latin script in `text` (ASCII ones, accented ones, the
// ordinal signs ª º), in order; empty when there is none.
std::string LatinLetters(const std::string& text)
{
    std::string found;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    int32_t pos = 0;
    while (pos < length) {
        const int32_t start = pos;
        UChar32 cp = 0;
        U8_NEXT(bytes, pos, length, cp);
        UErrorCode status = U_ZERO_ERROR;
        if (cp >= 0 && u_isalpha(cp) && uscript_getScript(cp, &status) == USCRIPT_LATIN)
            found.append(text, static_cast<std::size_t>(start), static_cast<std::size_t>(pos - start));
    }
    return found;
}

TEST(LatinLetters, FindsEveryLatinLetterAndNothingElse)
{
    EXPECT_EQ(LatinLetters("クスàティバ 1.º ß Ø"), "àºßØ");
    EXPECT_EQ(LatinLetters("¿ケ オラ エス? «セニョル», 3.7 ·"), "");
    EXPECT_EQ(LatinLetters("ド z"), "z");
}

// The long-vowel marks ー in `reading` that begin a word: those at the start
// or after anything but katakana (a space, an apostrophe, punctuation), each
// shown with what stands before it; empty when there is none.
std::string WordInitialLongVowelMarks(const std::string& reading)
{
    std::string found;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(reading.data());
    const auto length = static_cast<int32_t>(reading.size());
    int32_t pos = 0;
    int32_t previousStart = 0;
    UChar32 previous = U_SENTINEL;
    while (pos < length) {
        const int32_t start = pos;
        UChar32 cp = 0;
        U8_NEXT(bytes, pos, length, cp);
        if (cp == 0x30FC && (previous < 0x30A0 || previous > 0x30FF))
            found += "["
                     + reading.substr(static_cast<std::size_t>(previousStart),
                                      static_cast<std::size_t>(pos - previousStart))
                     + "]";
        previous = cp;
        previousStart = start;
    }
    return found;
}

TEST(WordInitialLongVowelMarks, FindsTheMarkOnlyWhereAWordBegins)
{
    EXPECT_EQ(WordInitialLongVowelMarks("ードエ"), "[ー]");
    EXPECT_EQ(WordInitialLongVowelMarks("デ ード'ア"), "[ ー]");
    EXPECT_EQ(WordInitialLongVowelMarks("ド’ーア"), "[’ー]");
    EXPECT_EQ(WordInitialLongVowelMarks("マドリード, ベルダード."), "");
}

class ProseReadings : public testing::TestWithParam<const char*> {};

// tests/shipped-tables/prose.txt: sentences written for this test, each bringing in
// letters of French, Catalan, Portuguese, Italian, German or the Nordic
// languages, capitals included, and doubled letters, abbreviations, ¿ ¡ « ».
TEST_P(ProseReadings, NoLatinLetterIsLeftInTheReadings)
{
    const Transcriber transcriber = LoadShipped(GetParam());
    std::ifstream in(FixtureDir / "prose.txt", std::ios::binary);
    ASSERT_TRUE(in) << "prose.txt";
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty())
            continue;
        const std::string reading = transcriber.TranscribeLine(line);
        EXPECT_EQ(LatinLetters(reading), "") << "prose.txt:" << number << ": " << line << "\n  -> " << reading;
    }
    EXPECT_GT(number, 0) << "prose.txt is empty";
}

// The mark ー lengthens the vowel before it, so no word's reading begins with
// one: not the d before an apostrophe (d'Ors), nor a word that starts with d
// and a letter of another language (dîner, Děčín, Długosz).
TEST_P(ProseReadings, NoWordReadingBeginsWithALongVowelMark)
{
    const Transcriber transcriber = LoadShipped(GetParam());
    std::ifstream in(FixtureDir / "prose.txt", std::ios::binary);
    ASSERT_TRUE(in) << "prose.txt";
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string reading = transcriber.TranscribeLine(line);
        EXPECT_EQ(WordInitialLongVowelMarks(reading), "")
            << "prose.txt:" << number << ": " << line << "\n  -> " << reading;
    }
}

struct SameReading {
    const char* written;
    const char* readLike;
};

void PrintTo(const SameReading& pair, std::ostream* os)
{
    *os << pair.written << " / " << pair.readLike;
}

// Spellings that must read exactly as another, plainly Spanish, spelling.
TEST_P(ProseReadings, ReadsLikeTheSpanishSpelling)
{
    const Transcriber transcriber = LoadShipped(GetParam());
    const SameReading cases[] = {
        // Doubled consonant letters are one sound.
        {"Vanessa", "Vanesa"},
        {"Rossi", "Rosi"},
        {"Scott", "Scot"},
        {"Hoppe", "Hope"},
        {"Jeff", "Jef"},
        {"Abba", "Aba"},
        {"Eddie", "Edie"},
        {"Maggie", "Magie"},
        {"jazz", "jaz"},
        {"Emma", "Ema"},
        {"mozzarella", "mozarella"},
        {"rock", "rok"},
        {"Dickens", "Dikens"},
        // ç is z; ß is a doubled s.
        {"garçon", "garzon"},
        {"Barça", "Barza"},
        {"Besançon", "Besanzon"},
        {"Straße", "Strase"},
        // Accented vowels other than the acute ones, where no consonant
        // stands before them.
        {"naïf", "naif"},
        {"Noël", "Noel"},
        {"Citroën", "Citroen"},
        {"Molière", "Moliere"},
        {"à la", "a la"},
        {"Händel", "Hendel"},
        {"Œdipo", "Edipo"},
        {"Ålesund", "Olesund"},
        {"Øresund", "Oresund"},
        {"João", "Joao"},
        // Old Spanish spelling: a circumflex after ch marks ch read as k.
        {"Achâb", "Acab"},
        {"Ezechîas", "Ezequías"},
        {"Sichêm", "Siquem"},
        {"Ochôzías", "Ocozías"},
        {"Chûs", "Cus"},
        // Abbreviations.
        {"el Sr. García", "el señor García"},
        {"la Sra. Pérez", "la señora Pérez"},
        {"la Srta. Núñez", "la señorita Núñez"},
        {"los Sres. Ortega", "los señores Ortega"},
        {"el Dr. Ruiz", "el doctor Ruiz"},
        {"la Dra. Gómez", "la doctora Gómez"},
        {"EE. UU.", "Estados Unidos"},
        {"EE.UU.", "Estados Unidos"},
        {"peras, uvas, etc.", "peras, uvas, etcétera"},
        {"¿Y Ud.?", "¿Y usted?"},
        {"Uds. saben", "ustedes saben"},
        {"el n.º 7", "el número 7"},
        {"el nº 7", "el número 7"},
    };
    for (const SameReading& pair : cases)
        EXPECT_EQ(transcriber.TranscribeLine(pair.written), transcriber.TranscribeLine(pair.readLike))
            << testing::PrintToString(pair);
}

// Pairs Spanish pronounces as two sounds stay two, and words that merely end
// like an abbreviation keep their own reading and their full stop.
TEST_P(ProseReadings, KeepsWhatOnlyLooksLikeItsNewRules)
{
    const Transcriber transcriber = LoadShipped(GetParam());
    const SameReading different[] = {{"acción", "ación"}, {"innato", "inato"}, {"acceso", "aceso"}};
    for (const SameReading& pair : different)
        EXPECT_NE(transcriber.TranscribeLine(pair.written), transcriber.TranscribeLine(pair.readLike))
            << testing::PrintToString(pair);

    for (const char* word : {"piedra", "Alejandra", "Bosra", "salud", "ataúd", "tren", "Madrid", "Fernández"}) {
        const std::string alone = transcriber.TranscribeLine(word);
        EXPECT_EQ(transcriber.TranscribeLine(std::string("la ") + word + "."),
                  transcriber.TranscribeLine("la ") + alone + ".")
            << word;
    }
}

INSTANTIATE_TEST_SUITE_P(Spanish, ProseReadings, testing::Values("table.txt", "tables/latinoamerica.txt"),
                         [](const testing::TestParamInfo<const char*>& param) {
                             return param.index == 0 ? std::string("Castilian") : std::string("LatinAmerican");
                         });

} // namespace
