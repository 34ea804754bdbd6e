#pragma once

#include <string>
#include <string_view>

class QMimeData;

namespace tasquelo {

// Mime data for the editor's text: text/plain for other programs, and the
// exact bytes under the editor's own type, so that a copy and paste within
// the program gives back the very bytes that were copied.
void PutEditorBytes(QMimeData& data, std::string_view bytes);
// The bytes that `data` carries: the editor's own when present, else its plain
// text as UTF-8; empty when it holds no text.
std::string EditorBytesOf(const QMimeData& data);

// The system clipboard's text as the editor's bytes; empty when it holds no text.
std::string GetClipboardText();
// Empties the clipboard and puts `bytes` on it as text (also when empty).
void SetClipboardText(std::string_view bytes);

} // namespace tasquelo
