#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <string>

class QMenu;

namespace tasquelo {

class EditorContextMenu;
class TForm1;

// The editor's context-menu item "学習シートとして書き出し...": the study sheet of
// the current text (every word in ruby with its reading and stress), saved
// as an .html file where the user says and opened in the user's browser. It
// lives as a child of the window and adds itself to the editor's context
// menu; the menu bar is not touched, and neither is the text.
class StudySheetExport : public QObject {
    Q_OBJECT
public:
    static const QString ItemCaption;

    StudySheetExport(TForm1& window, EditorContextMenu& contextMenu);

    // The item's command.
    void Export();

    // Shows the saved sheet: the user's browser unless a test replaces it.
    // False when nothing could show it.
    std::function<bool(const std::string& path)> open;

private:
    void AddItemTo(QMenu& menu);

    TForm1& window_;
};

} // namespace tasquelo
