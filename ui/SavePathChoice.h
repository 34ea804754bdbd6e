#pragma once

#include <QString>

#include <string>
#include <string_view>

class QFileDialog;

namespace tasquelo {

// A save dialog started in a folder with a file name, both given as the
// system's bytes, and its choice given back as bytes. A folder or a name that
// is not UTF-8 shows with replacement characters; chosen as shown, it means
// the bytes it came from, not a new file whose name holds the replacement
// characters.
class SavePathChoice {
public:
    // `folder` is empty for the current folder (to which `fileName` is then
    // relative), or ends with "/".
    SavePathChoice(std::string_view folder, std::string_view fileName);

    // Points `dialog` at the folder, with the name in its name box.
    void StartIn(QFileDialog& dialog) const;
    // The path of `chosen`, a path the dialog gave back: the folder's own
    // bytes (relative when they are) and the name's when it lies in the
    // folder, else its full path.
    std::string PathOf(const QString& chosen) const;

private:
    std::string folder_;
    std::string fileName_;
    QString shownFolder_; // absolute and clean, as the dialog gives paths back
    QString shownName_;
};

} // namespace tasquelo
