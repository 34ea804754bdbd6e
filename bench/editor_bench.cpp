// The reading command through the real window (offscreen) on a long document,
// against one setPlainText of the text it produces: time and peak resident
// size. Each is measured in a process of its own, since the peak resident size
// only ever grows.
//
//   editor_bench [--lines N] [--table PATH]          runs both and compares
//   editor_bench command|baseline [--lines N] [...]  one measurement
#include "reading/AddReadings.h"
#include "support/ScriptedInteraction.h"
#include "ui/EditorCodec.h"
#include "ui/MemoEdit.h"
#include "ui/TForm1.h"

#include <QApplication>
#include <QProcess>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

using namespace tasquelo;

namespace {

// Spanish-looking prose: about 50 bytes a line, accents and ñ included.
std::string SpanishProse(int lines)
{
    static const char* const words[] = {
        "la", "casa", "está", "cerca", "del", "río", "y", "los", "niños", "juegan", "en", "el", "jardín",
        "mañana", "vamos", "a", "la", "playa", "con", "Jorge", "qué", "tal", "señora", "García", "corazón",
        "pequeño", "quiero", "guitarra", "cigüeña", "llueve", "mucho", "ciudad", "Ávila", "Él", "dijo",
        "hoy", "hace", "sol", "pero", "ayer", "hacía", "frío", "canción", "árbol", "zapato", "que", "es",
    };
    std::mt19937 random(2026);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(words) - 1);
    std::string text;
    text.reserve(static_cast<std::size_t>(lines) * 56);
    for (int line = 0; line < lines; ++line) {
        std::size_t length = 0;
        bool first = true;
        while (length < 48) {
            const std::string word = words[pick(random)];
            if (!first)
                text += ' ';
            text += word;
            length += word.size() + 1;
            first = false;
        }
        text += ".\r\n";
    }
    return text;
}

long PeakResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

double Seconds(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

int Measure(const QString& mode, int lines, const std::string& tablePath)
{
    ScriptedInteraction user;
    TForm1 form(&user);
    if (!form.FormCreate({}, tablePath)) {
        std::fprintf(stderr, "editor_bench: the table %s did not load\n", tablePath.c_str());
        return 1;
    }
    form.show();
    QCoreApplication::processEvents();

    const auto clock = std::chrono::steady_clock::now;
    std::chrono::steady_clock::duration elapsed{};
    std::size_t resultBytes = 0;
    if (mode == "command") {
        form.Editor().SetText(SpanishProse(lines));
        form.Memo1->document()->clearUndoRedoStacks();
        QCoreApplication::processEvents();
        const auto start = clock();
        form.MenuItem9Click();
        QCoreApplication::processEvents();
        elapsed = clock() - start;
        resultBytes = form.Editor().GetText().size();
    } else {
        QString content;
        {
            const std::string result = AddReadings(SpanishProse(lines), *form.Readings());
            resultBytes = result.size();
            content = DecodeEditorBytes(result);
        }
        const auto start = clock();
        form.Memo1->setPlainText(content);
        QCoreApplication::processEvents();
        elapsed = clock() - start;
    }
    std::printf("%s %.6f %ld %zu\n", qPrintable(mode), Seconds(elapsed), PeakResidentKiB(), resultBytes);
    return 0;
}

struct Figures {
    double seconds = 0;
    long peakKiB = 0;
    std::size_t resultBytes = 0;
};

bool RunChild(const QString& mode, const QStringList& options, Figures& figures)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), QStringList{mode} + options);
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        return false;
    char name[32] = {};
    return std::sscanf(child.readAllStandardOutput().constData(), "%31s %lf %ld %zu", name, &figures.seconds,
                       &figures.peakKiB, &figures.resultBytes)
        == 4;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    QStringList arguments = QCoreApplication::arguments().mid(1);
    QString mode;
    if (!arguments.isEmpty() && !arguments.front().startsWith("--"))
        mode = arguments.takeFirst();
    int lines = 100000;
    std::string tablePath = TASQUELO_DEFAULT_TABLE;
    for (qsizetype i = 0; i + 1 < arguments.size(); i += 2) {
        if (arguments[i] == "--lines")
            lines = arguments[i + 1].toInt();
        else if (arguments[i] == "--table")
            tablePath = arguments[i + 1].toStdString();
    }
    if (!mode.isEmpty())
        return Measure(mode, lines, tablePath);

    const QStringList options = {"--lines", QString::number(lines), "--table", QString::fromStdString(tablePath)};
    Figures command;
    Figures baseline;
    if (!RunChild("command", options, command) || !RunChild("baseline", options, baseline)) {
        std::fprintf(stderr, "editor_bench: a measurement failed\n");
        return 1;
    }
    std::printf("document: %d lines, %.1f MB; with readings %.1f MB\n", lines,
                static_cast<double>(SpanishProse(lines).size()) / 1e6,
                static_cast<double>(command.resultBytes) / 1e6);
    std::printf("reading command (Ctrl+R):        %8.3f s   peak RSS %7.1f MB\n", command.seconds,
                static_cast<double>(command.peakKiB) / 1024);
    std::printf("one setPlainText of the result:  %8.3f s   peak RSS %7.1f MB\n", baseline.seconds,
                static_cast<double>(baseline.peakKiB) / 1024);
    std::printf("time ratio %.2f (target <= 2)   peak RSS ratio %.2f (target <= 1.5)\n",
                command.seconds / baseline.seconds,
                static_cast<double>(command.peakKiB) / static_cast<double>(baseline.peakKiB));
    return 0;
}
