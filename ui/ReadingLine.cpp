/*
 * Encodes both blocks to bytes and compares them, leaving the results in members that the
 * accessors expose until the next call.
 */
#include "ui/ReadingLine.h"

#include "reading/Transcriber.h"
#include "ui/EditorCodec.h"

#include <QTextBlock>

namespace tasquelo {

bool ReadingLineJudge::IsReadingLine(const QTextBlock& block)
{
    // A block's length counts its separator, so an empty line has length 1.
    if (!block.isValid() || block.length() <= 1)
        return false;
    const QTextBlock above = block.previous();
    if (!above.isValid() || above.length() <= 1)
        return false;
    above_ = EncodeEditorText(above.text());
    reading_.clear();
    transcriber_.AppendReading(above_, reading_);
    line_ = EncodeEditorText(block.text());
    return line_ == reading_;
}

} // namespace tasquelo
