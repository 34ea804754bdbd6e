#pragma once

#include "document/DocumentPath.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace tasquelo {

// What the context menu's exports share: where they propose to write, and
// the save dialog that asks.

// Beside the document, as the document is named (relative or not), with the
// document's own name given `suffix` (".html"), in the bytes of both; for a
// text without a file, `untitled` in the current folder.
DocumentPathParts SuggestedExportPlace(const std::string& docFileName, std::string_view suffix,
                                       std::string_view untitled);

// The title of an export: the document's file name, or for a text without a
// file the chosen file's name without its suffix. A title is text, so a
// name that is not UTF-8 shows with replacement characters.
QString ExportTitle(const std::string& docFileName, const QString& shownPath);

// A save dialog over `owner`, started in `folder` (empty: the current
// folder; else ending with "/") with `fileName`, filtered to `filter`, adding
// `suffix` (no dot) to a name without one. The chosen path as the system's
// bytes; nothing when cancelled. Like the window's other file dialogs, its
// title and filter are in English.
std::optional<std::string> ChooseExportFile(QWidget* owner, const QString& title, const QString& filter,
                                            const QString& suffix, std::string_view folder, std::string_view fileName);

} // namespace tasquelo
