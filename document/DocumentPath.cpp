#include "document/DocumentPath.h"

#include "document/DocumentState.h"

namespace tasquelo {

DocumentPathParts SplitDocumentPath(std::string_view path)
{
    const std::size_t cut = path.rfind('/');
    if (cut == std::string_view::npos)
        return {{}, std::string(path)};
    return {std::string(path.substr(0, cut + 1)), std::string(path.substr(cut + 1))};
}

std::string DocumentCaption(std::string_view docFileName)
{
    std::string caption = SplitDocumentPath(docFileName).fileName;
    caption.append(" - ");
    caption.append(MainCaption);
    return caption;
}

bool HasExtension(std::string_view path)
{
    return SplitDocumentPath(path).fileName.find('.') != std::string::npos;
}

} // namespace tasquelo
