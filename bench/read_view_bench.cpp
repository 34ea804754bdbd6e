// The read view (F2) on a long document, through the real window
// (offscreen): a document of real prose with its readings (as after Ctrl+R)
// is in the editor; the figures are the time from F2 to the view drawn, and
// from End, Page Down and Home to the view drawn again. The view reads and
// lays out only what comes into sight, so none of them should grow with the
// document. Last, the PDF export of the whole document, which does.
//
//   read_view_bench [--lines N] [--table PATH]
#include "reading/AddReadings.h"
#include "support/ScriptedInteraction.h"
#include "ui/EditorCodec.h"
#include "ui/MemoEdit.h"
#include "ui/ReadMode.h"
#include "ui/ReadView.h"
#include "ui/ReadingPdf.h"
#include "ui/TForm1.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace tasquelo;

namespace {

// The shipped Spanish prose, its lines repeated until there are `lines`.
std::string Prose(long lines)
{
    std::vector<std::string> source;
    for (const char* name : {"tests/shipped-tables/prose.txt", "docs/muestra.txt"}) {
        std::ifstream file(std::string(TASQUELO_SOURCE_DIR) + "/" + name);
        std::string line;
        while (std::getline(file, line)) {
            if (line.rfind("\xEF\xBB\xBF", 0) == 0)
                line.erase(0, 3);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            source.push_back(line);
        }
    }
    std::string text;
    for (long i = 0; i < lines; ++i)
        text += source[static_cast<std::size_t>(i) % source.size()] + "\r\n";
    return text;
}

double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

struct Figure {
    double wall = 0;
    double cpu = 0;
};

// Runs `act`, then draws the view at once.
void Measure(Figure& figure, ReadView& view, const std::function<void()>& act)
{
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = CpuSeconds();
    act();
    view.viewport()->repaint();
    const double cpu = CpuSeconds() - cpuStart;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    figure = {wall, cpu};
}

} // namespace

int main(int argc, char** argv)
{
    long lines = 100000;
    std::string table = std::string(TASQUELO_SOURCE_DIR) + "/table.txt";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--lines")
            lines = std::stol(argv[i + 1]);
        else if (option == "--table")
            table = argv[i + 1];
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScriptedInteraction user;
    TForm1 form(&user);
    if (!form.FormCreate({}, table)) {
        std::fprintf(stderr, "read_view_bench: cannot load the table %s\n", table.c_str());
        return 1;
    }
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    // The document as Ctrl+R leaves it: every line with its reading under it.
    form.Editor().SetText(AddReadings(Prose(lines), *form.Readings()));
    form.Memo1->moveCursor(QTextCursor::Start);
    ReadMode* mode = form.AddOns().readMode;

    // Each in sight for the first time: nothing laid out before.
    Figure open, end, pageUp, home;
    mode->Show();
    mode->Hide();
    ReadView& view = *mode->View();
    Measure(open, view, [&] { mode->Show(); });
    Measure(end, view, [&] { QTest::keyClick(&view, Qt::Key_End); });
    Measure(pageUp, view, [&] { QTest::keyClick(&view, Qt::Key_PageUp); });
    Measure(home, view, [&] { QTest::keyClick(&view, Qt::Key_Home); });
    const long blocks = form.Memo1->document()->blockCount();
    std::printf("read view, %ld lines of prose with their readings (%ld lines in the editor), each the first time:\n",
                lines, blocks);
    const auto print = [](const char* what, const Figure& figure) {
        std::printf("  %-28s wall %8.2f ms   CPU %8.2f ms\n", what, figure.wall * 1e3, figure.cpu * 1e3);
    };
    print("F2 to the view drawn", open);
    print("End to the last page drawn", end);
    print("Page Up drawn", pageUp);
    print("Home to the first page drawn", home);

    // The PDF export draws every page: it grows with the document.
    Figure pdf;
    QByteArray bytes;
    Measure(pdf, view, [&] {
        bytes = ReadingPdf(*form.Memo1->document(), *form.Readings(), form.Memo1->font(), QStringLiteral("bench"));
    });
    print("PDF of the whole document", pdf);
    std::printf("  (%.1f MB of PDF)\n", static_cast<double>(bytes.size()) / 1e6);
    return 0;
}
