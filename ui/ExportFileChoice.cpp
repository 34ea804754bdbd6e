/*
 * Derives an export's proposed place and its title from the document's path, with a fallback for
 * text without a file.
 */
#include "ui/ExportFileChoice.h"

#include <QFileInfo>

namespace tasquelo {

DocumentPathParts SuggestedExportPlace(const std::string& docFileName, std::string_view suffix,
                                       std::string_view untitled)
{
    if (docFileName.empty())
        return {{}, std::string(untitled)};
    DocumentPathParts place = SplitDocumentPath(docFileName);
    // Just the last dot counts: with ".html", "a.b.txt" becomes "a.b.html", and "notas", having no
    // dot, becomes "notas.html".
    const std::size_t dot = place.fileName.rfind('.');
    if (dot != std::string::npos)
        place.fileName.erase(dot);
    place.fileName += suffix;
    return place;
}

QString ExportTitle(const std::string& docFileName, const QString& shownPath)
{
    return docFileName.empty() ? QFileInfo(shownPath).completeBaseName()
                               : QString::fromStdString(SplitDocumentPath(docFileName).fileName);
}

} // namespace tasquelo
