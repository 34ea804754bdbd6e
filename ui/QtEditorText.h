#pragma once

#include "commands/EditorText.h"

#include <QObject>

class QPlainTextEdit;
class QTextDocument;

namespace tasquelo {

// The editor operations on a Qt plain-text editor, through the byte-exact
// codec. Changed() is emitted once for every real change of the text, whoever
// made it (the user's keys, undo, or these operations), and for nothing else.
class QtEditorText : public QObject, public EditorText {
    Q_OBJECT
public:
    explicit QtEditorText(QPlainTextEdit& editor, QObject* parent = nullptr);

    std::string GetText() const override;
    void SetText(std::string_view text) override;
    void ForgetUndoHistory() override;
    void SelectAll() override;
    std::string SelectedText() const override;

    void ReplaceAll(std::string_view text) override;
    void InsertLines(const LineInsertions& lines) override;

signals:
    void Changed();

private:
    void OnContentsChange(int position, int charsRemoved, int charsAdded);
    // Whether the document is `text` (CR LF line breaks only) already.
    bool Holds(std::string_view text) const;

    QPlainTextEdit& editor_;
    QTextDocument& document_;
    int blockCount_ = 0;
    // Set while ReplaceAll or InsertLines changes the text: a real change,
    // whose blocks they fingerprint themselves.
    bool rewriting_ = false;
};

} // namespace tasquelo
