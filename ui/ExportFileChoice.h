#pragma once

#include "document/DocumentPath.h"

#include <QString>

#include <string>
#include <string_view>

namespace tasquelo {

// What the exports share: where they propose to write, and what they call
// what they write. The dialog that asks is the user interaction's
// (ChooseExportFile).

// Beside the document, as the document is named (relative or not), with the
// document's own name given `suffix` (".html"), in the bytes of both; for a
// text without a file, `untitled` in the current folder.
DocumentPathParts SuggestedExportPlace(const std::string& docFileName, std::string_view suffix,
                                       std::string_view untitled);

// The title of an export: the document's file name, or for a text without a
// file the chosen file's name without its suffix. A title is text, so a
// name that is not UTF-8 shows with replacement characters.
QString ExportTitle(const std::string& docFileName, const QString& shownPath);

} // namespace tasquelo
