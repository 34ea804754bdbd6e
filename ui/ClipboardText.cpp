/*
 * Carries editor text through QMimeData in two forms, exact bytes and plain text. The clipboard
 * functions only fetch or hand over the mime object; PutEditorBytes and EditorBytesOf convert.
 */
#include "ui/ClipboardText.h"

#include "ui/EditorCodec.h"
#include "ui/MemoEdit.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace tasquelo {

void PutEditorBytes(QMimeData& data, std::string_view bytes)
{
    // A deep copy, so the mime data may outlive the view.
    const QByteArray raw(bytes.data(), static_cast<qsizetype>(bytes.size()));
    data.setData(MemoEdit::BytesMimeType, raw);
    // Other programs get what can be shown: bytes that are not UTF-8 become U+FFFD.
    data.setText(QString::fromUtf8(raw));
}

std::string EditorBytesOf(const QMimeData& data)
{
    // Tried first because the plain text is lossy: a lone byte F1 would come back as U+FFFD, bytes
    // EF BF BD.
    if (data.hasFormat(MemoEdit::BytesMimeType)) {
        const QByteArray raw = data.data(MemoEdit::BytesMimeType);
        return std::string(raw.constData(), static_cast<std::size_t>(raw.size()));
    }
    if (!data.hasText())
        return {};
    return EncodeEditorText(data.text());
}

std::string GetClipboardText()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data == nullptr ? std::string() : EditorBytesOf(*data);
}

void SetClipboardText(std::string_view bytes)
{
    auto* data = new QMimeData;
    PutEditorBytes(*data, bytes);
    QGuiApplication::clipboard()->setMimeData(data); // the clipboard owns it
}

} // namespace tasquelo
