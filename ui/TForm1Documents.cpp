// The document commands of the main window: New, Open, Save As, Exit, the
// close request, dropped files and the document named on the command line.
#include "ui/TForm1.h"

namespace tasquelo {

void TForm1::MenuItem10Click()
{
}

void TForm1::MenuItem2Click()
{
}

void TForm1::MenuItem3Click()
{
}

void TForm1::MenuItem4Click()
{
    close();
}

bool TForm1::FormClose()
{
    return true;
}

void TForm1::FormDropFiles(const std::vector<std::string>& paths)
{
    (void)paths;
}

void TForm1::OpenCommandLineDocument(const std::string& path)
{
    (void)path;
}

} // namespace tasquelo
