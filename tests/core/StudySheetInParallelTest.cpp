// The sheet made on worker threads: the page of the one-thread writer byte
// for byte, with batches cut small so that every line meets a batch's edge,
// and a failed write or read stops it cleanly.

#include "sheet/StudySheet.h"
#include "sheet/StudySheetInParallel.h"
#include "support/SheetTexts.h"
#include "support/SplitLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tasquelo;
using tasquelo::test::Repeated;

namespace {

const std::string Hola = "\xE3\x83\x9B\xE3\x83\xA9"; // ホラ, the reading of "hola"
const std::string Osos = "\xE3\x82\xAA\xE3\x82\xB9\xE3\x82\xAA\xE3\x82\xB9";

// Hands the page's pieces to `page`.
auto AppendTo(std::string& page)
{
    return [&page](std::string_view piece) {
        page += piece;
        return IoResult<>();
    };
}

template <typename Sheet>
void TakeAll(Sheet& sheet, std::string_view text)
{
    for (const std::string_view line : test::SplitLines(text))
        ASSERT_TRUE(sheet.TakeLine(line));
    ASSERT_TRUE(sheet.Finish());
}

std::string OneThreadPage(std::string_view text, const Transcriber& transcriber)
{
    std::string page;
    StudySheetWriter sheet(transcriber, "t", AppendTo(page));
    TakeAll(sheet, text);
    return page;
}

std::string ThreadedPage(std::string_view text, const Transcriber& transcriber, std::size_t workers,
                         std::size_t batchBytes, std::size_t pieceBytes = std::size_t{1} << 16)
{
    std::string page;
    StudySheetInParallel sheet(transcriber, "t", AppendTo(page), workers, pieceBytes, batchBytes);
    TakeAll(sheet, text);
    return page;
}

// The texts whose left-out lines depend on lines in other batches.
std::vector<std::string> Texts()
{
    const std::string longLine = Repeated("hola osos ", 40);
    return {
        "",
        "hola",
        "hola\n" + Hola + "\nosos\n" + Osos + "\n",
        // A reading line's reading line stays; so does a reading of a line
        // that reads as itself.
        "hola\n" + Hola + "\n" + Hola + "\n" + Hola + "\n" + Hola + "\n",
        Hola + "\n" + Hola + "\n" + Hola + "\nhola\n" + Hola,
        "hola\n\n" + Hola + "\n\n\nosos\n\n" + Osos,
        "hola\r\n" + Hola + "\rosos\n" + Osos + "\r\n\r\r\nhola\r" + Hola + "\r\n",
        // Long lines among short ones: a long line that is the reading of the
        // short line above it, and short lines that are the readings of long
        // ones.
        "hola\n" + longLine + "\nosos\n" + Osos + "\n" + longLine + "\n",
        "holaholahola\n" + Hola + Hola + Hola + "\nhola\n",
        longLine + "\n" + Repeated(Hola + " " + Osos + " ", 40) + "\nhola\n" + Hola + "\n",
        Repeated("hola\n" + Hola + "\n" + Hola + "\nosos\n\n", 30),
    };
}

} // namespace

TEST(StudySheetInParallel, SamePageAsOneThreadAtEveryBatchEdge)
{
    const Transcriber transcriber = *Transcriber::Build(test::HolaTable);
    for (const std::string& text : Texts()) {
        const std::string expected = OneThreadPage(text, transcriber);
        for (const std::size_t workers : {1u, 3u}) {
            for (const std::size_t batchBytes : {1u, 5u, 8u, 13u, 40u, 1000u}) {
                SCOPED_TRACE(::testing::Message()
                             << "text " << text << ", workers " << workers << ", batches of " << batchBytes);
                EXPECT_EQ(ThreadedPage(text, transcriber, workers, batchBytes), expected);
            }
        }
    }
}

TEST(StudySheetInParallel, WithoutWorkersItIsTheOneThreadWriter)
{
    const Transcriber transcriber = *Transcriber::Build(test::HolaTable);
    const std::string text = Texts().back();
    EXPECT_EQ(ThreadedPage(text, transcriber, 0, 5), OneThreadPage(text, transcriber));
}

TEST(StudySheetInParallel, AWriteThatFailsHalfWayStopsIt)
{
    const Transcriber transcriber = *Transcriber::Build(test::HolaTable);
    const std::string text = Repeated("hola osos\n" + Hola + " " + Osos + "\n" + Repeated("osos ", 50) + "\n", 40);
    const std::string whole = OneThreadPage(text, transcriber);
    for (const std::size_t refusedPiece : {0u, 1u, 5u, 20u}) {
        SCOPED_TRACE(refusedPiece);
        std::string written;
        std::size_t pieces = 0;
        bool refused = false;
        {
            StudySheetInParallel sheet(
                transcriber, "t",
                [&](std::string_view piece) -> IoResult<> {
                    EXPECT_FALSE(refused) << "written after a refusal";
                    if (pieces++ == refusedPiece) {
                        refused = true;
                        return IoError::FromErrno(IoAction::Write, "out", 28);
                    }
                    written += piece;
                    return {};
                },
                3, 64, 30);
            IoResult<> taken;
            for (const std::string_view line : test::SplitLines(text)) {
                taken = sheet.TakeLine(line);
                if (!taken)
                    break;
            }
            if (taken)
                taken = sheet.Finish();
            ASSERT_FALSE(taken);
            // The failure the write gave, passed on as it was.
            EXPECT_EQ(taken.Error().path, "out");
        }
        EXPECT_TRUE(refused);
        EXPECT_EQ(written, whole.substr(0, written.size()));
    }
}

// A read that fails leaves the writer unfinished: its workers stop with it,
// batches still in flight.
TEST(StudySheetInParallel, LeftUnfinishedItStops)
{
    const Transcriber transcriber = *Transcriber::Build(test::HolaTable);
    for (const std::size_t linesTaken : {0u, 1u, 7u, 100u}) {
        std::string written;
        StudySheetInParallel sheet(transcriber, "t", AppendTo(written), 3, 64, 10);
        for (std::size_t i = 0; i < linesTaken; ++i)
            ASSERT_TRUE(sheet.TakeLine(i % 2 == 0 ? "hola osos" : Hola));
    }
}
