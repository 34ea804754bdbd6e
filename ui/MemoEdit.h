#pragma once

#include <QPlainTextEdit>

namespace tasquelo {

// The main window's editor. A plain-text editor that wraps at its edge, has a
// vertical scroll bar only, never takes Tab as text (Tab moves the focus when
// there is somewhere to move it), and keeps its text exact when it is copied,
// cut, dragged or pasted within itself (Qt's own mime data would turn NBSP
// into a space and U+2028 into a line break, and could not carry the bytes
// that are not UTF-8).
class MemoEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    // The mime type that carries the editor's own bytes next to text/plain.
    static const QString BytesMimeType;

    explicit MemoEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};

} // namespace tasquelo
