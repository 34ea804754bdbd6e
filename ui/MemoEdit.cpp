#include "ui/MemoEdit.h"

#include "ui/ClipboardText.h"
#include "ui/EditorCodec.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextCursor>
#include <QUrl>

#include <algorithm>

namespace tasquelo {

namespace {

bool CarriesLocalFiles(const QMimeData& data)
{
    const QList<QUrl> urls = data.urls();
    return std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
}

} // namespace

const QString MemoEdit::BytesMimeType = QStringLiteral("application/x-tasquelo-text-bytes");

MemoEdit::MemoEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
}

void MemoEdit::keyPressEvent(QKeyEvent* event)
{
    // Tab moves the focus when another widget can take it, and that happens
    // before this handler. Here no widget could: the key is still not text.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        event->ignore();
        return;
    }
    // Qt inserts U+2028 for Shift+Enter: it looks like a new line but is saved
    // as a character inside the line. Every Enter starts a real new line.
    const bool isEnter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (isEnter && (event->modifiers() & Qt::ShiftModifier)) {
        QKeyEvent plain(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier, event->text(),
                        event->isAutoRepeat(), static_cast<ushort>(event->count()));
        QPlainTextEdit::keyPressEvent(&plain);
        event->setAccepted(plain.isAccepted());
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

QMimeData* MemoEdit::createMimeDataFromSelection() const
{
    auto* mime = new QMimeData;
    PutEditorBytes(*mime, EncodeEditorText(textCursor().selectedText()));
    return mime;
}

bool MemoEdit::canInsertFromMimeData(const QMimeData* source) const
{
    // Files dragged onto the editor are meant for the window, which opens the
    // first one; they are never inserted as their "file://" text.
    if (!source->hasFormat(BytesMimeType) && CarriesLocalFiles(*source))
        return false;
    return source->hasFormat(BytesMimeType) || QPlainTextEdit::canInsertFromMimeData(source);
}

void MemoEdit::insertFromMimeData(const QMimeData* source)
{
    if (!source->hasFormat(BytesMimeType)) {
        if (!CarriesLocalFiles(*source))
            QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QTextCursor cursor = textCursor();
    cursor.insertText(DecodeEditorBytes(EditorBytesOf(*source)));
    setTextCursor(cursor);
    ensureCursorVisible();
}

} // namespace tasquelo
