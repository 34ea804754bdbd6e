#include "ui/QtEditorText.h"

#include "text/LineBreaks.h"
#include "ui/EditorCodec.h"
#include "ui/WaitCursor.h"

#include <QHash>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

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
    replacingAll_ = true;
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    if (content.isEmpty())
        cursor.removeSelectedText();
    else
        cursor.insertText(content);
    cursor.endEditBlock();
    replacingAll_ = false;

    // The blocks are the lines of `content`: fingerprinting them from it
    // spares a copy of every block's text.
    qsizetype start = 0;
    for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) {
        const qsizetype end = content.indexOf(u"\r\n", start);
        const qsizetype stop = end < 0 ? content.size() : end;
        block.setUserState(Fingerprint(QStringView(content).mid(start, stop - start)));
        start = end < 0 ? content.size() : end + 2;
    }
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
    if (replacingAll_) { // a real change; ReplaceAll fingerprints the blocks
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
