// --html made as the document is read: the same page as the sheet of the
// whole document opened in the editor, however the reads cut it.

#include "cli/StudySheetOutput.h"

#include "document/DocumentFormat.h"
#include "sheet/StudySheet.h"
#include "support/SheetTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

using namespace tasquelo;

namespace {

const ReadingTable& Table = test::HolaTable;

// The sheet written by the reader from `bytes`, handed out `step` bytes a
// read (the last read of each round may give fewer), in pieces of
// `pieceBytes`.
std::string Streamed(std::string_view bytes, const Transcriber& transcriber, std::size_t step, std::size_t pieceBytes)
{
    std::size_t given = 0;
    std::string page;
    const IoResult<> done = WriteStudySheetOfDocument(
        [&](char* buffer, std::size_t room) -> IoResult<std::size_t> {
            const std::size_t count = std::min({room, step, bytes.size() - given});
            bytes.copy(buffer, count, given);
            given += count;
            return count;
        },
        transcriber, "t",
        [&](std::string_view piece) {
            page += piece;
            return IoResult<>();
        },
        pieceBytes);
    EXPECT_TRUE(done);
    return page;
}

} // namespace

TEST(StudySheetOutput, SameAsTheSheetOfTheWholeDocument)
{
    const Transcriber transcriber = *Transcriber::Build(Table);
    std::string longLine;
    for (int i = 0; i < 400; ++i)
        longLine += "hola osos ";
    // Documents whose lines the editor's opening makes something other than
    // themselves: the mark, an empty first or only line, lone CRs and LFs, a
    // CR LF cut between two reads, Ctrl-Z, and reading lines to leave out.
    const std::vector<std::string> documents = {
        "",
        "\xEF\xBB\xBF",
        "\n",
        "\xEF\xBB\xBF\r\n",
        "\n\nhola\r",
        "\r\nhola",
        "hola",
        "\xEF\xBB\xBFhola\r\n\xE3\x83\x9B\xE3\x83\xA9\r\n\r\nsol\nosos\r\rla\n\r",
        "hola\r\n\xE3\x83\x9B\xE3\x83\xA9\r\n\xE3\x83\x9B\xE3\x83\xA9\r\n",
        "hola\x1A\r\nno se lee",
        longLine + "\r\n" + longLine + "\r\nsol\r\n",
    };
    for (const std::string& document : documents) {
        const std::string whole = StudySheet(DecodeDocument(document).text, transcriber, "t");
        for (const std::size_t step : {std::size_t{1}, std::size_t{2}, std::size_t{7}, std::size_t{1} << 20})
            for (const std::size_t pieceBytes : {std::size_t{16}, std::size_t{1} << 16})
                EXPECT_EQ(Streamed(document, transcriber, step, pieceBytes), whole)
                    << "document: " << testing::PrintToString(document) << ", " << step << " bytes a read, pieces of "
                    << pieceBytes;
    }
}

TEST(StudySheetOutput, StopsAtAFailedReadOrARefusedPiece)
{
    const Transcriber transcriber = *Transcriber::Build(Table);
    // Each failure comes back as it was given, and ends the sheet.
    int reads = 0;
    const auto failSecondRead = [&](char* buffer, std::size_t) -> IoResult<std::size_t> {
        if (++reads > 1)
            return IoError::FromErrno(IoAction::Read, "in", EIO);
        std::string_view("hola\r\n").copy(buffer, 6);
        return std::size_t{6};
    };
    const IoResult<> read = WriteStudySheetOfDocument(failSecondRead, transcriber, "t",
                                                      [](std::string_view) { return IoResult<>(); });
    ASSERT_FALSE(read);
    EXPECT_EQ(read.Error().path, "in");
    EXPECT_EQ(reads, 2);

    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "hola osos\r\n";
    std::size_t given = 0;
    int writes = 0;
    const IoResult<> written = WriteStudySheetOfDocument(
        [&](char* buffer, std::size_t room) -> IoResult<std::size_t> {
            const std::size_t count = std::min(room, text.size() - given);
            text.copy(buffer, count, given);
            given += count;
            return count;
        },
        transcriber, "t",
        [&](std::string_view) -> IoResult<> {
            if (++writes < 2)
                return {};
            return IoError::FromErrno(IoAction::Write, "out", ENOSPC);
        },
        64);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.Error().path, "out");
    EXPECT_EQ(written.Error().kind, IoErrorKind::NoSpace);
    EXPECT_EQ(writes, 2);
}
