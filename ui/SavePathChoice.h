#pragma once

#include "file/FileDescriptor.h"

#include <QString>

#include <string>
#include <string_view>

class QFileDialog;

namespace tasquelo {

// A save dialog started in a folder with a file name, both given as the
// system's bytes, and its choice given back as bytes. A folder or a name that
// is not UTF-8 shows with replacement characters; chosen as shown, it means
// the bytes it came from, not a new file whose name holds the replacement
// characters. A folder whose name Qt cannot give at all (it is not UTF-8) is
// shown through the name the system gives the folder held open
// (/proc/self/fd/N), which Qt can give; choices in it are given back under
// the folder's own bytes.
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
    FileDescriptor heldFolder_; // open only while the folder is shown through it
    std::string folder_;
    std::string fileName_;
    QString shownFolder_; // absolute and clean, as the dialog gives paths back
    QString shownName_;
};

} // namespace tasquelo
