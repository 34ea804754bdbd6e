#include "commands/DocumentCommands.h"

#include "commands/Captions.h"
#include "commands/DocumentState.h"
#include "commands/DocumentWindow.h"
#include "commands/EditorText.h"
#include "commands/ErrorLog.h"
#include "commands/UserInteraction.h"
#include "document/DocumentFiles.h"
#include "document/DocumentFormat.h"
#include "document/DocumentPath.h"

namespace tasquelo {

namespace {

constexpr std::string_view ConfirmCaption = "確認";
constexpr std::string_view AskSave = "内容をファイルに保存しますか？";
constexpr std::string_view WarnLoss = "変更内容が失われます";
constexpr std::string_view AskOverwrite = "上書き保存しますか？";
constexpr std::string_view AskNotUtf8 = "UTF-8ファイルではありません。それでも読み込みますか？";
constexpr std::string_view NoSuchFile = "ファイルがありません";
constexpr std::string_view AccessError = "ファイルアクセスエラー";

constexpr std::string_view TextExtension = ".txt";

// "/docs/carpeta/" names the folder carpeta, as "/docs/carpeta" does: the
// slashes at the end are no part of the name. The root stays "/".
std::string_view WithoutFinalSlashes(std::string_view path)
{
    while (path.size() > 1 && path.back() == '/')
        path.remove_suffix(1);
    return path;
}

} // namespace

DocumentCommands::DocumentCommands(DocumentState& state, EditorText& editor, UserInteraction& user,
                                   DocumentFiles& files, DocumentWindow& window, ErrorLog& log)
    : state_(state)
    , editor_(editor)
    , user_(user)
    , files_(files)
    , window_(window)
    , log_(log)
{
}

bool DocumentCommands::FileLoad()
{
    return LoadFile(state_.DocFileName);
}

bool DocumentCommands::LoadFile(const std::string& path)
{
    // The path is the document's from here on, even when it cannot be loaded:
    // a later Save As proposes it.
    state_.DocFileName = path;
    // Everything is read before the editor is touched, so a read that fails
    // half-way cannot leave half a document behind under the file's name.
    const IoResult<std::string> bytes = files_.ReadAll(path);
    if (!bytes) {
        ReportAccessError(bytes.Error());
        return false;
    }
    const DecodedDocument document = DecodeDocument(*bytes);
    if (!document.hasBom && user_.Ask(AskNotUtf8, ConfirmCaption, QuestionButtons::YesNo) != Answer::Yes)
        return false;

    // One replacement: one change event and one undo step, whatever the size.
    // Not compared with the old text first, which would mean a copy of the
    // whole old document: whatever the two hold, the load ends with the
    // document unmodified and nothing to undo.
    editor_.ReplaceAll(document.text);
    // Undo must not lead from the loaded file back into the previous document.
    editor_.ForgetUndoHistory();
    SetCurrentFile(path);
    return true;
}

bool DocumentCommands::SaveToFile(const std::string& path)
{
    state_.DocFileName = path;
    const IoResult<> written = files_.WriteAll(path, EncodeDocument(editor_.GetText()));
    if (!written) {
        ReportAccessError(written.Error());
        return false;
    }
    SetCurrentFile(path);
    return true;
}

void DocumentCommands::New()
{
    if (!MaybeSave())
        return;
    editor_.Clear();
    editor_.ForgetUndoHistory();
    // After the clear, whose change event marked the document modified.
    SetCurrentFile({});
}

void DocumentCommands::Open()
{
    if (!MayDiscardChanges())
        return;
    const std::optional<std::string> chosen = user_.ChooseFileToOpen();
    if (!chosen)
        return;
    if (!files_.IsExistingFile(*chosen)) {
        user_.Inform(NoSuchFile);
        return;
    }
    LoadFile(*chosen);
}

bool DocumentCommands::SaveAs()
{
    const DocumentPathParts current = SplitDocumentPath(WithoutFinalSlashes(state_.DocFileName));
    const std::optional<std::string> chosen = user_.ChooseFileToSave(current.folder, current.fileName);
    if (!chosen)
        return false;

    // The dialog's own default suffix would turn "notas" into "notas.txt" even
    // when a file "notas" exists; that file is the one the user means.
    std::string path = *chosen;
    if (!HasExtension(path) && !files_.IsExistingFile(path))
        path.append(TextExtension);

    if (files_.IsExistingFile(path) && user_.Ask(AskOverwrite, ConfirmCaption, QuestionButtons::YesNo) != Answer::Yes)
        return false;
    return SaveToFile(path);
}

void DocumentCommands::Exit()
{
    window_.RequestClose();
}

bool DocumentCommands::CloseRequested()
{
    return MaybeSave();
}

void DocumentCommands::Drop(const std::vector<std::string>& paths)
{
    if (paths.empty() || !MayDiscardChanges())
        return;
    // No existence check: a folder or a vanished file ends in the access error.
    LoadFile(paths.front());
}

void DocumentCommands::OpenFromCommandLine(const std::string& path)
{
    LoadFile(path);
}

bool DocumentCommands::MaybeSave()
{
    if (!state_.DocModified)
        return true;
    switch (user_.Ask(AskSave, ConfirmCaption, QuestionButtons::YesNoCancel)) {
    case Answer::Cancel: return false;
    case Answer::Yes:
        // The user asked to keep the text: if the save was cancelled or
        // failed, going on would throw it away.
        return SaveAs();
    default: return true;
    }
}

bool DocumentCommands::MayDiscardChanges()
{
    return !state_.DocModified || user_.Ask(WarnLoss, ConfirmCaption, QuestionButtons::OkCancel) != Answer::Cancel;
}

void DocumentCommands::SetCurrentFile(const std::string& path)
{
    state_.DocFileName = path;
    state_.DocModified = false;
    window_.SetCaption(path.empty() ? std::string(MainCaption) : DocumentCaption(path));
}

void DocumentCommands::ReportAccessError(const IoError& error)
{
    log_.Write(error);
    user_.Inform(AccessError);
}

} // namespace tasquelo
