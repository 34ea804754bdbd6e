#pragma once

#include <string>

namespace tasquelo::test {

// What the program writes and shows, spelled once for every test that expects
// it. Written out here rather than taken from the program, so that a change
// to any of them fails a test instead of passing unseen.

// The UTF-8 byte-order mark that starts every document and table we write.
inline const std::string Bom = "\xEF\xBB\xBF";

// The window's caption, alone and after the document's name.
inline const std::string Caption = "Morelvi v1.02";
inline std::string CaptionOf(const std::string& documentName)
{
    return documentName + " - " + Caption;
}

// The editor's questions about the document, and its message for a file it
// cannot read or write.
inline const std::string SaveQuestion = "内容をファイルに保存しますか？";
inline const std::string LossWarning = "変更内容が失われます";
inline const std::string OverwriteQuestion = "上書き保存しますか？";
inline const std::string NotUtf8Question = "UTF-8ファイルではありません。それでも読み込みますか？";
inline const std::string AccessError = "ファイルアクセスエラー";

// The messages for a table that cannot be read, that lacks the mark, and
// that has a line that is not a rule.
inline const std::string TableAccessError = "Table file access error";
inline const std::string TableFormatError = "Table file format error";
inline const std::string TableContentError = "Invalid content in table.txt";

// The same as a scripted user's transcript writes them: "? " before a
// question, "! " before a message.
namespace transcript {
inline const std::string SaveQuestion = "? " + test::SaveQuestion;
inline const std::string LossWarning = "? " + test::LossWarning;
inline const std::string OverwriteQuestion = "? " + test::OverwriteQuestion;
inline const std::string NotUtf8Question = "? " + test::NotUtf8Question;
inline const std::string AccessError = "! " + test::AccessError;
} // namespace transcript

} // namespace tasquelo::test
