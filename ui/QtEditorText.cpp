#include "ui/QtEditorText.h"

#include "text/LineBreaks.h"
#include "ui/EditorCodec.h"
#include "ui/WaitCursor.h"

#include <QHash>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace tasquelo {

namespace {

// A fingerprint of a block's text, kept in the block's user state. -1 is what
// Qt gives a block that was never fingerprinted, so it is never a fingerprint.
int Fingerprint(QStringView text)
{
    return static_cast<int>(qHash(text, 0) & 0x7FFFFFFF);
}

int Fingerprint(const QTextBlock& block)
{
    return Fingerprint(block.text());
}

// Fingerprints the blocks from `first` up to `stop` (not included; an invalid
// block for the end of the document), whose texts are the lines of `lines`
// (CR LF between them) just put in: taking them from there spares a copy of
// every block's text.
void FingerprintFrom(QStringView lines, QTextBlock first, const QTextBlock& stop)
{
    qsizetype start = 0;
    for (QTextBlock block = first; block.isValid() && block != stop; block = block.next()) {
        const qsizetype end = lines.indexOf(u"\r\n", start);
        const qsizetype lineEnd = end < 0 ? lines.size() : end;
        block.setUserState(Fingerprint(lines.mid(start, lineEnd - start)));
        start = end < 0 ? lines.size() : end + 2;
    }
}

// Where the user is in the text: the caret, its anchor and the line at the
// top of the view, kept on the same text while lines are put in. Lines go in
// at the end of a line, where Qt would move a cursor along with them; these
// stay put there, and follow the text everywhere else.
class KeptPlace {
public:
    explicit KeptPlace(QPlainTextEdit& editor)
        : editor_(editor)
        , document_(*editor.document())
        , scroll_(*editor.verticalScrollBar())
        , caret_(Keeper(editor.textCursor().position()))
        , anchor_(Keeper(editor.textCursor().anchor()))
    {
        const QTextBlock top = document_.findBlockByLineNumber(scroll_.value());
        top_ = Keeper(top.position());
        topLineInBlock_ = scroll_.value() - top.firstLineNumber();
    }

    void Restore() const
    {
        QTextCursor caret = editor_.textCursor();
        caret.setPosition(anchor_.position());
        caret.setPosition(caret_.position(), QTextCursor::KeepAnchor);
        editor_.setTextCursor(caret);
        // After the caret, which scrolls the view to itself.
        scroll_.setValue(top_.block().firstLineNumber() + topLineInBlock_);
    }

private:
    QTextCursor Keeper(int position) const
    {
        QTextCursor cursor(&document_);
        cursor.setPosition(position);
        cursor.setKeepPositionOnInsert(true);
        return cursor;
    }

    QPlainTextEdit& editor_;
    QTextDocument& document_;
    QScrollBar& scroll_;
    QTextCursor caret_;
    QTextCursor anchor_;
    QTextCursor top_;
    int topLineInBlock_ = 0;
};

} // namespace

QtEditorText::QtEditorText(QPlainTextEdit& editor, QObject* parent)
    : QObject(parent)
    , editor_(editor)
    , document_(*editor.document())
{
    for (QTextBlock block = document_.begin(); block.isValid(); block = block.next())
        block.setUserState(Fingerprint(block));
    blockCount_ = document_.blockCount();
    connect(&document_, &QTextDocument::contentsChange, this, &QtEditorText::OnContentsChange);
}

// The whole text in and out: seconds for a large document.
std::string QtEditorText::GetText() const
{
    const WaitCursor wait;
    return EncodeEditorText(document_.toRawText());
}

void QtEditorText::SetText(std::string_view text)
{
    const WaitCursor wait;
    if (HasOnlyCrLf(text)) {
        if (!Holds(text))
            ReplaceAll(text);
        return;
    }
    const std::string normalized = NormalizeLineBreaks(text);
    if (!Holds(normalized))
        ReplaceAll(normalized);
}

bool QtEditorText::Holds(std::string_view text) const
{
    // A text of another length is another text, told without exporting the
    // whole document (Ctrl+R on a long one would pay for it twice). GetText
    // gives every character back as one but the paragraph separators, each
    // of which becomes CR LF.
    const qsizetype heldLength = document_.characterCount() - 1 + document_.blockCount() - 1;
    return DecodedLength(text) == heldLength && text == GetText();
}

void QtEditorText::ReplaceAll(std::string_view text)
{
    const WaitCursor wait;
    const QString content = DecodeEditorBytes(text);
    QTextCursor cursor(&document_);
    rewriting_ = true;
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    if (content.isEmpty())
        cursor.removeSelectedText();
    else
        cursor.insertText(content);
    cursor.endEditBlock();
    rewriting_ = false;

    FingerprintFrom(content, document_.begin(), QTextBlock());
}

void QtEditorText::InsertLines(const LineInsertions& lines)
{
    if (lines.Empty())
        return;
    const WaitCursor wait;
    // Decoded whole before the document is touched: when memory runs out, it
    // runs out here, with the text as it was.
    const QString added = DecodeEditorBytes(lines.Text());

    const KeptPlace place(editor_);

    const std::size_t lastLine = static_cast<std::size_t>(document_.blockCount() - 1);
    QTextCursor cursor(&document_);
    rewriting_ = true;
    cursor.beginEditBlock();
    QTextBlock block = document_.begin();
    std::size_t line = 0;
    qsizetype start = 0; // the CR LF before the next new line in `added`
    for (std::size_t i = 0; i < lines.LineCount();) {
        const std::size_t after = std::min(lines.After(i), lastLine);
        for (; line < after; ++line)
            block = block.next();
        // The new lines that go after this one, in one piece.
        qsizetype end = start;
        for (; i < lines.LineCount() && std::min(lines.After(i), lastLine) == after; ++i) {
            const qsizetype next = added.indexOf(u"\r\n", end + 2);
            end = next < 0 ? added.size() : next;
        }
        const QTextBlock oldNext = block.next();
        cursor.setPosition(block.position() + block.length() - 1);
        cursor.insertText(added.mid(start, end - start));
        // The line keeps its block, and its fingerprint with it; the blocks
        // between it and the next old one are the new lines, which follow
        // the CR LF the piece starts with.
        FingerprintFrom(QStringView(added).mid(start + 2, end - start - 2), block.next(), oldNext);
        start = end;
        block = oldNext;
        ++line;
    }
    cursor.endEditBlock();
    rewriting_ = false;

    place.Restore();
}

void QtEditorText::ForgetUndoHistory()
{
    document_.clearUndoRedoStacks();
}

void QtEditorText::SelectAll()
{
    if (!document_.isEmpty())
        editor_.selectAll();
}

std::string QtEditorText::SelectedText() const
{
    return EncodeEditorText(editor_.textCursor().selectedText());
}

// Qt reports more than real changes: the input method's preedit text, for one,
// reports the whole block as removed and added again at every keystroke. A
// change that leaves the lengths and the block count alone is real only when
// the text of a block it touches differs from its fingerprint.
void QtEditorText::OnContentsChange(int position, int charsRemoved, int charsAdded)
{
    if (charsRemoved == 0 && charsAdded == 0)
        return;
    if (rewriting_) {
        blockCount_ = document_.blockCount();
        emit Changed();
        return;
    }
    const QTextBlock first = document_.findBlock(position);
    const QTextBlock last = document_.findBlock(position + charsAdded);
    const QTextBlock end = last.isValid() ? last.next() : QTextBlock();
    bool real = charsRemoved != charsAdded || document_.blockCount() != blockCount_;
    for (QTextBlock block = first.isValid() ? first : document_.begin(); block.isValid() && block != end;
         block = block.next()) {
        const int fingerprint = Fingerprint(block);
        if (block.userState() != fingerprint) {
            real = true;
            block.setUserState(fingerprint);
        }
    }
    blockCount_ = document_.blockCount();
    if (real)
        emit Changed();
}

} // namespace tasquelo
