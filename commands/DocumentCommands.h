#pragma once

#include <string>
#include <vector>

namespace tasquelo {

class DocumentFiles;
class DocumentWindow;
class EditorText;
class ErrorLog;
class UserInteraction;
struct DocumentState;
struct IoError;

// The commands that open, save, replace or abandon the document, each guarding
// unsaved changes with its question first. Plain C++ against the editor, the
// boxes and dialogs, the file layer and the window, so that every path can be
// run with scripted answers.
//
// The editor's change event is expected to set state.DocModified; the
// commands clear it after a successful load or save and after New.
class DocumentCommands {
public:
    DocumentCommands(DocumentState& state, EditorText& editor, UserInteraction& user, DocumentFiles& files,
                     DocumentWindow& window, ErrorLog& log);

    // Loads the file at `path` into the editor; `path` becomes DocFileName
    // even when the load fails or is declined. The whole file is read before
    // anything changes: a file that cannot be read, or whose not-UTF-8
    // question is declined, leaves the editor, DocModified and the caption as
    // they were. Returns true when the document was loaded.
    bool LoadFile(const std::string& path);
    // Loads the file named by DocFileName.
    bool FileLoad();
    // Writes the mark and the editor text to `path`, which becomes
    // DocFileName even when the write fails. Returns true when written.
    bool SaveToFile(const std::string& path);

    void New();
    void Open();
    // Returns true when the document was written.
    bool SaveAs();
    void Exit();
    // The window is about to close; returns false when it must stay open.
    bool CloseRequested();
    // Files dropped on the window, in the order the system lists them.
    void Drop(const std::vector<std::string>& paths);
    // The document named on the command line, loaded at start-up.
    void OpenFromCommandLine(const std::string& path);

private:
    // Before the document is thrown away: offers to save it. False means
    // stop, because the user cancelled or asked for a save that did not
    // happen.
    bool MaybeSave();
    // Before the document is replaced by another file: warns that the
    // changes will be lost. False means stop.
    bool MayDiscardChanges();
    // The document is now the file at `path` (none when empty), as it is on
    // disk: its name, not modified, and the caption that names it.
    void SetCurrentFile(const std::string& path);
    // Logs why and tells the user the fixed access-error message.
    void ReportAccessError(const IoError& error);

    DocumentState& state_;
    EditorText& editor_;
    UserInteraction& user_;
    DocumentFiles& files_;
    DocumentWindow& window_;
    ErrorLog& log_;
};

} // namespace tasquelo
