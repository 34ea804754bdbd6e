// Checks the Spanish reading tables the program ships: they load, the table
// check finds nothing in them, hand-transcribed words and sentences read
// exactly as written in the fixtures, and no spelling leaves a Latin letter
// in its reading, whether Spanish or of the other European languages Spanish
// prose borrows from.

#include "reading/Transcriber.h"
#include "table/TableCheck.h"
#include "table/TableLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace tasquelo;

namespace tasquelo {

void PrintTo(const TableWarning& warning, std::ostream* os)
{
    *os << "line " << warning.line << ": " << warning.text;
}

} // namespace tasquelo

namespace {

const std::filesystem::path SourceDir = TASQUELO_SOURCE_DIR;
const std::filesystem::path FixtureDir = TASQUELO_TABLE_FIXTURES;

struct ShippedTable {
    const char* table;   // relative to the source tree
    const char* fixture; // Spanish TAB expected reading, one pair a line
};

void PrintTo(const ShippedTable& shipped, std::ostream* os)
{
    *os << shipped.table;
}

ReadingTable Load(const std::filesystem::path& path)
{
    TableLoadResult loaded = LoadTableFile(path);
    if (!loaded) {
        ADD_FAILURE() << path << ": " << loaded.Error().Message() << " (" << loaded.Error().Where() << ")";
        return {};
    }
    return std::move(*loaded);
}

struct Example {
    int line;
    std::string spanish;
    std::string reading;
};

std::vector<Example> ReadFixture(const std::filesystem::path& path)
{
    std::vector<Example> examples;
    std::ifstream in(path, std::ios::binary);
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        const auto tab = text.find('\t');
        if (tab == std::string::npos) {
            ADD_FAILURE() << path << ":" << line << ": no TAB";
            continue;
        }
        examples.push_back({line, text.substr(0, tab), text.substr(tab + 1)});
    }
    return examples;
}

// The first character of a reading that is not katakana (U+30A0..U+30FF, all
// encoded E3 82 A0..E3 83 BF), or an empty string when there is none.
std::string FirstNonKatakana(const std::string& reading)
{
    for (std::size_t i = 0; i < reading.size(); i += 3) {
        const auto b0 = static_cast<unsigned char>(reading[i]);
        const auto b1 = i + 1 < reading.size() ? static_cast<unsigned char>(reading[i + 1]) : 0;
        const auto b2 = i + 2 < reading.size() ? static_cast<unsigned char>(reading[i + 2]) : 0;
        const bool katakana = b0 == 0xE3
                              && ((b1 == 0x82 && b2 >= 0xA0 && b2 <= 0xBF) || (b1 == 0x83 && b2 >= 0x80 && b2 <= 0xBF));
        if (!katakana)
            return reading.substr(i, 3);
    }
    return {};
}

bool HasAsciiLetter(const std::string& text)
{
    for (const char c : text)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            return true;
    return false;
}

class ShippedTables : public testing::TestWithParam<ShippedTable> {};

TEST_P(ShippedTables, LoadsWithinTheCapacity)
{
    const ReadingTable table = Load(SourceDir / GetParam().table);
    EXPECT_GT(table.TableCount(), 0u);
    EXPECT_LE(table.TableCount(), ReadingTable::Capacity);
}

// What table authors run before shipping (tasquelo-readings --check --strict)
// finds nothing: no rule hidden behind an earlier one whose pattern is a
// prefix of its own, none that consumes more than it matched, none that could
// never see its letters.
TEST_P(ShippedTables, PassTheTableCheck)
{
    EXPECT_EQ(CheckTable(Load(SourceDir / GetParam().table)), std::vector<TableWarning>{});
}

TEST_P(ShippedTables, ReadsTheHandTranscribedExamples)
{
    const Transcriber transcriber = *Transcriber::Build(Load(SourceDir / GetParam().table));
    const auto examples = ReadFixture(FixtureDir / GetParam().fixture);
    ASSERT_FALSE(examples.empty()) << GetParam().fixture;
    for (const auto& example : examples) {
        const std::string reading = transcriber.TranscribeLine(example.spanish);
        EXPECT_EQ(reading, example.reading) << GetParam().fixture << ":" << example.line << ": " << example.spanish;
        EXPECT_FALSE(HasAsciiLetter(reading)) << example.spanish << " -> " << reading;
    }
}

// Every spelling of up to three letters, accented and capital letters
// included, those of French, Catalan, Portuguese, Italian, German, the Nordic
// and the Central European languages and the ordinal signs too, reads as
// katakana alone: no letter is left without a rule, even before another
// consonant or at the end of a line.
TEST_P(ShippedTables, EveryLetterSequenceReadsAsKatakana)
{
    const Transcriber transcriber = *Transcriber::Build(Load(SourceDir / GetParam().table));
    std::vector<std::string> letters;
    for (char c = 'a'; c <= 'z'; ++c)
        letters.emplace_back(1, c);
    for (const char* c :
         {"ñ", "ü", "á", "é", "í", "ó", "ú", "Ñ", "Ü", "Á", "Q", "X", "à", "è", "ì", "ò", "ù", "â", "ê", "î", "ô",
          "û", "ä", "ë", "ï", "ö", "ã", "õ", "ç", "å", "ø", "æ", "œ", "ß", "ÿ", "ª", "º", "À", "Ç", "Ö", "Ø", "Œ",
          "Ÿ", "ẞ", "ř", "ł", "ź", "ś", "ć", "ń", "ő", "ű", "č", "š", "ž", "ň", "ě", "ý", "Ř", "Ł", "Ž", "Ő"})
        letters.emplace_back(c);

    int failures = 0;
    auto check = [&](const std::string& spelling) {
        const std::string wrong = FirstNonKatakana(transcriber.TranscribeLine(spelling));
        if (!wrong.empty() && ++failures <= 20)
            ADD_FAILURE() << "'" << spelling << "' reads as '" << transcriber.TranscribeLine(spelling)
                          << "', which holds '" << wrong << "'";
    };
    for (const auto& a : letters) {
        check(a);
        for (const auto& b : letters) {
            check(a + b);
            for (const auto& c : letters)
                check(a + b + c);
        }
    }
    EXPECT_EQ(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(Spanish, ShippedTables,
                         testing::Values(ShippedTable{"table.txt", "castellano.tsv"},
                                         ShippedTable{"tables/latinoamerica.txt", "latinoamerica.tsv"}),
                         [](const testing::TestParamInfo<ShippedTable>& param) {
                             return param.index == 0 ? std::string("Castilian") : std::string("LatinAmerican");
                         });

} // namespace
