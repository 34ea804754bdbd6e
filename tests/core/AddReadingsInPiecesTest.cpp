// The reading command in pieces, as the command-line reader writes it, against
// the whole-text command it stands for.

#include "document/DocumentFormat.h"
#include "file/IoResult.h"
#include "reading/AddReadings.h"

#include "support/LineEndingCases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using namespace tasquelo;
using namespace tasquelo::test;
using namespace std::string_literals;

namespace {

const Transcriber& SmallTable()
{
    static const Transcriber transcriber = *Transcriber::Build(
        ReadingTable{{{"la", "ラ", 2}, {"o", "オ", 1}, {"a", "ア", 1}}});
    return transcriber;
}

std::string Joined(std::size_t pieceBytes, bool fromDocument, std::string_view bytes,
                   std::vector<std::size_t>* pieceSizes = nullptr)
{
    std::string out;
    const auto write = [&](std::string_view piece) {
        EXPECT_FALSE(piece.empty());
        out += piece;
        if (pieceSizes != nullptr)
            pieceSizes->push_back(piece.size());
        return IoResult<>();
    };
    const IoResult<> written = fromDocument ? AddReadingsToDocument(bytes, SmallTable(), write, pieceBytes)
                                            : AddReadings(bytes, SmallTable(), write, pieceBytes);
    EXPECT_TRUE(written);
    return out;
}

// A failure of the input, as the reader's input tells it.
const IoError InputFailure = IoError::FromErrno(IoAction::Read, "in", 5);

// The document read `chunkBytes` at a time; `failAt` makes reading fail with
// InputFailure once that many bytes were given.
std::string ReadInChunks(std::string_view bytes, std::size_t chunkBytes, IoResult<>* succeeded = nullptr,
                         std::size_t failAt = std::string_view::npos, std::string_view lineBreak = "\r\n",
                         const Transcriber& transcriber = SmallTable())
{
    std::string out;
    std::size_t given = 0;
    const auto read = [&](char* buffer, std::size_t size) -> IoResult<std::size_t> {
        EXPECT_EQ(size, chunkBytes);
        if (given >= failAt)
            return InputFailure;
        const std::size_t count = std::min(size, bytes.size() - given);
        bytes.copy(buffer, count, given);
        given += count;
        return count;
    };
    IoResult<> done = AddReadingsToDocument(
        read, transcriber,
        [&](std::string_view piece) {
            out += piece;
            return IoResult<>();
        },
        5, chunkBytes, lineBreak);
    if (succeeded != nullptr)
        *succeeded = std::move(done);
    else
        EXPECT_TRUE(done);
    return out;
}

} // namespace

TEST(AddReadingsInPieces, SameBytesAsTheWholeText)
{
    const std::string mark = "\xEF\xBB\xBF";
    std::vector<std::string> inputs = {
        "\x1A", mark + "\r\n", mark + "ola", mark + "\r\nola\r\n", "la\r\n\r\n\r\nla\r\n", "\0la\0\n"s,
    };
    for (const LineEndingCase& c : LineEndingCases())
        inputs.push_back(c.bytes);
    for (const std::string& input : inputs) {
        const std::string text = DecodeDocument(input).text;
        const std::string expected = AddReadings(text, SmallTable());
        for (const std::size_t pieceBytes : {std::size_t{1}, std::size_t{7}, std::size_t{1} << 16}) {
            EXPECT_EQ(Joined(pieceBytes, false, text), expected) << testing::PrintToString(input);
            EXPECT_EQ(Joined(pieceBytes, true, input), expected) << testing::PrintToString(input);
        }
        // Read in chunks that cut lines, CR LF pairs and characters anywhere.
        // With LF line ends, the same text without its CRs, whichever way
        // each line went out (lines of 5 bytes or more go out on their own).
        std::string expectedLf = expected;
        std::erase(expectedLf, '\r');
        for (const std::size_t chunkBytes : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{1} << 20}) {
            EXPECT_EQ(ReadInChunks(input, chunkBytes), expected) << testing::PrintToString(input) << " " << chunkBytes;
            EXPECT_EQ(ReadInChunks(input, chunkBytes, nullptr, std::string_view::npos, "\n"), expectedLf)
                << testing::PrintToString(input) << " " << chunkBytes;
        }
    }
    // Editor text with lone CR and LF is taken as the editor holds it.
    EXPECT_EQ(Joined(3, false, "la\rla\n"), AddReadings("la\rla\n", SmallTable()));
}

TEST(AddReadingsInPieces, PiecesAreBoundedAndARefusalStops)
{
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += "la ola\r\n";
    // A piece goes out once it holds pieceBytes: every one but the last holds
    // at least that, and none more than one line of the new text beyond it.
    const std::size_t pieceBytes = 1024;
    const std::size_t oneLine = std::string("la ola\r\nラ オラ\r\n").size();
    for (const bool fromDocument : {false, true}) {
        SCOPED_TRACE(fromDocument ? "a document's bytes" : "the editor's text");
        std::vector<std::size_t> sizes;
        const std::string expected = AddReadings(fromDocument ? DecodeDocument(text).text : text, SmallTable());
        EXPECT_EQ(Joined(pieceBytes, fromDocument, text, &sizes), expected);
        ASSERT_GT(sizes.size(), 10u);
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            EXPECT_LT(sizes[i], pieceBytes + oneLine) << "piece " << i;
            if (i + 1 < sizes.size()) {
                EXPECT_GE(sizes[i], pieceBytes) << "piece " << i;
            }
        }
    }

    // The first failure comes back as the callback gave it, and nothing is
    // asked of it after.
    std::size_t calls = 0;
    const auto refuseThird = [&](std::string_view) -> IoResult<> {
        if (++calls < 3)
            return {};
        return IoError::FromErrno(IoAction::Write, "out " + std::to_string(calls), 28);
    };
    for (const bool fromDocument : {true, false}) {
        calls = 0;
        const IoResult<> written = fromDocument ? AddReadingsToDocument(text, SmallTable(), refuseThird, 1024)
                                                : AddReadings(text, SmallTable(), refuseThird, 1024);
        ASSERT_FALSE(written);
        EXPECT_EQ(written.Error().path, "out 3");
        EXPECT_EQ(written.Error().kind, IoErrorKind::NoSpace);
        EXPECT_EQ(calls, 3u);
    }

    IoResult<> succeeded;
    const std::string beginning = ReadInChunks(text, 100, &succeeded, 4000);
    ASSERT_FALSE(succeeded);
    EXPECT_EQ(succeeded.Error().path, InputFailure.path);
    EXPECT_EQ(succeeded.Error().reason, InputFailure.reason);
    EXPECT_LT(beginning.size(), AddReadings(text, SmallTable()).size());
}

TEST(AddReadingsInPieces, ALongLineIsFoldedAChunkAtATimeAsIfWhole)
{
    // A line longer than a chunk is folded a chunk of it at a time. Wherever
    // a chunk ends, in a character, between a letter and its marks, in a
    // pattern or in what a rule consumes beyond it, the reading is the one of
    // the whole line.
    const Transcriber transcriber = *Transcriber::Build(ReadingTable{{
        {"ee. uu.", "エスタドス ウニドス", 7},
        {"ll", "ジ", 2},
        {"ǘ", "ウィ", 1},
        {"ア", "あ", 1},
        {"z", "ス", 3},    // the z and the two characters after it
        {"x", "クス", 30}, // and the 29 after the x, more than a pattern's length
        {"#", "。", -1},   // and the rest of the line
        {"la", "ラ", 2},
        {"o", "オ", 1},
        {"a", "ア", 1},
    }});
    const std::vector<std::string> cut = {
        "\xC3\x93",            // Ó, folded to o
        "o\xCC\x81",           // o and a combining acute: ó
        "U\xCC\x88\xCC\x81",   // U, diaeresis, acute: one character, ǘ
        "q\xCC\x81\xCC\x81la", // marks that make nothing with the q
        "\xC3la",              // a lead byte without its continuation
        "\xE3\x81la",          // and one short of its second
        "\xE3\x82\xA2",        // ア
        "EE. UU. ola",
        "Zóñla",                                      // z consumes ó and ñ with it
        "Xóñ la ñó la ñó la ñó la ñó la ñó la ñó la", // across more than one chunk
        "llal",
        "# ola la",
    };
    // Each line holds its case three times, the last two farther in than
    // any rule looks ahead.
    std::string between = " ";
    for (int i = 0; i < 20; ++i)
        between += "ola la ";
    std::string input;
    for (const std::string& c : cut) {
        for (std::size_t before = 0; before < 8; ++before)
            input += std::string(before, 'a') + c + between + c + between + c + "\r\n";
    }
    const std::string expected = AddReadings(DecodeDocument(input).text, transcriber);
    for (const std::size_t chunkBytes : {1u, 2u, 3u, 5u, 7u, 1u << 20})
        EXPECT_EQ(ReadInChunks(input, chunkBytes, nullptr, std::string_view::npos, "\r\n", transcriber), expected)
            << chunkBytes;
}
