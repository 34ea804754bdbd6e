// The document commands of the main window: New, Open, Save As, Exit, the
// close request, dropped files and the document named on the command line.
// The commands themselves live in document/; the window only hands them its
// editor, its boxes and itself.
#include "ui/TForm1.h"

#include "ui/QtEditorText.h"

namespace tasquelo {

DocumentCommands& TForm1::Documents()
{
    if (!documents_)
        documents_ = std::make_unique<DocumentCommands>(state_, *editorText_, *interaction_, busyFiles_, *this, log_);
    return *documents_;
}

void TForm1::MenuItem10Click()
{
    Documents().New();
}

void TForm1::MenuItem2Click()
{
    Documents().Open();
}

void TForm1::MenuItem3Click()
{
    Documents().SaveAs();
}

void TForm1::MenuItem4Click()
{
    Documents().Exit();
}

void TForm1::RequestClose()
{
    close();
}

bool TForm1::FormClose()
{
    return Documents().CloseRequested();
}

void TForm1::FormDropFiles(const std::vector<std::string>& paths)
{
    Documents().Drop(paths);
}

void TForm1::OpenCommandLineDocument(const std::string& path)
{
    Documents().OpenFromCommandLine(path);
}

} // namespace tasquelo
