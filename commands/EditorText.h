#pragma once

#include "text/LineInsertions.h"

#include <string>
#include <string_view>

namespace tasquelo {

// The operations the commands use on the main window's editor. Text is UTF-8
// bytes with CR LF line breaks, byte for byte whatever it holds (invalid
// sequences included). Every change of the text raises the editor's change
// event once; a call that changes nothing raises none.
class EditorText {
public:
    virtual ~EditorText() = default;

    // The whole content; lines separated by CR LF; ends with CR LF only when
    // the content ends with a line break.
    virtual std::string GetText() const = 0;
    // Every lone CR and lone LF becomes CR LF first; a text equal to the
    // current one changes nothing. Otherwise replaces the content as one
    // undoable step.
    virtual void SetText(std::string_view text) = 0;
    void Clear() { SetText({}); }
    // Replaces the whole content with `text`, which holds CR LF line breaks
    // only, as one undoable step, without comparing it with the current text
    // first: a change of the text even when the two are the same. For callers
    // that replace the document whatever it holds, such as a load.
    virtual void ReplaceAll(std::string_view text) = 0;
    // Puts `lines` into the text as one undoable step, every line already
    // there left as it is: a change of the text, unless `lines` is empty.
    // Undo takes away exactly what was put in. The caret stays where it was
    // in the old lines.
    virtual void InsertLines(const LineInsertions& lines) = 0;

    // Forgets what undo could give back, for when the text is a new document
    // (after a load): undo must not bring back another document's text. Not a
    // change of the text.
    virtual void ForgetUndoHistory() {}

    // Selects the whole text; nothing happens on an empty text.
    virtual void SelectAll() = 0;
    // The selected text (CR LF line breaks), empty when nothing is selected.
    virtual std::string SelectedText() const = 0;
};

} // namespace tasquelo
