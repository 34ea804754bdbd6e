#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <string>

class QMenu;
class QPlainTextEdit;

namespace tasquelo {

class EditorText;
class MenuSections;
class Transcriber;
class UserInteraction;
struct DocumentState;

// The editor's context-menu item "学習シートとして書き出し...": the study sheet of
// the current text (every word in ruby with its reading and stress), saved
// as an .html file where the user says and opened in the user's browser. It
// adds itself to the editor's context menu; the menu bar is not touched, and
// neither is the text.
class StudySheetExport : public QObject {
    Q_OBJECT
public:
    static const QString ItemCaption;

    // Belongs to `editor`, whose text it reads through `text`; makes the
    // sheet with `readings` once they are loaded, beside the document `state`
    // names; asks `user` where it goes and tells it what failed; adds its
    // item to `contextMenu`, the editor's. All must outlive it.
    StudySheetExport(QPlainTextEdit& editor, const EditorText& text, const std::optional<Transcriber>& readings,
                     const DocumentState& state, UserInteraction& user, MenuSections& contextMenu);

    // The item's command.
    void Export();

    // Shows the saved sheet: the user's browser unless a test replaces it.
    // False when nothing could show it.
    std::function<bool(const std::string& path)> open;

private:
    void AddItemTo(QMenu& menu);

    const EditorText& text_;
    const std::optional<Transcriber>& readings_;
    const DocumentState& state_;
    UserInteraction& user_;
};

} // namespace tasquelo
