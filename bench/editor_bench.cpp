// The editor on long documents, through the real window (offscreen), each
// measurement in a process of its own since the peak resident size only ever
// grows:
// - the reading command (Ctrl+R) with the reading look on and with it off,
//   against one setPlainText of the text it produces in a plain QPlainTextEdit;
// - the load of a document with readings through the window, against the same
//   bytes set into a plain QPlainTextEdit;
// - with --large MB: a document of that size loaded, given Ctrl+R, saved and
//   loaded again over the text with readings through the window, next to
//   what Qt's document model alone and our own code alone take for the same
//   texts.
//
//   editor_bench [--lines N] [--table PATH] [--runs N] [--large MB]
//   editor_bench MODE [options]      one measurement (see Modes below)
#include "document/DocumentFormat.h"
#include "reading/AddReadings.h"
#include "support/ScriptedInteraction.h"
#include "ui/EditorCodec.h"
#include "ui/MemoEdit.h"
#include "ui/ReadingHighlighter.h"
#include "ui/TForm1.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <string>

using namespace tasquelo;

namespace {

// Spanish-looking prose: about 50 bytes a line, accents and ñ included.
std::string SpanishProse(long lines)
{
    static const char* const words[] = {
        "la",    "casa",   "está",    "cerca",  "del",     "río",     "y",      "los",      "niños",   "juegan",
        "en",    "el",     "jardín",  "mañana", "vamos",   "a",       "la",     "playa",    "con",     "Jorge",
        "qué",   "tal",    "señora",  "García", "corazón", "pequeño", "quiero", "guitarra", "cigüeña", "llueve",
        "mucho", "ciudad", "Ávila",   "Él",     "dijo",    "hoy",     "hace",   "sol",      "pero",    "ayer",
        "hacía", "frío",   "canción", "árbol",  "zapato",  "que",     "es",
    };
    std::mt19937 random(2026);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(words) - 1);
    std::string text;
    text.reserve(static_cast<std::size_t>(lines) * 56);
    for (long line = 0; line < lines; ++line) {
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

// Lines of prose that make about `megabytes` MB.
long LinesFor(double megabytes)
{
    return static_cast<long>(megabytes * 1e6 / 53.5);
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

double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Runs `step` and prints its figures as one line for the parent process:
// label, seconds, processor seconds, peak resident KiB so far. The processor
// time is what to compare on a machine shared with other work.
void Timed(const char* label, const std::function<void()>& step)
{
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = CpuSeconds();
    step();
    QCoreApplication::processEvents();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s %.6f %.6f %ld\n", label, seconds, CpuSeconds() - cpuStart, PeakResidentKiB());
    std::fflush(stdout);
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

struct Options {
    long lines = 100000;
    double largeMegabytes = 0;
    int runs = 3;
    std::string tablePath = TASQUELO_DEFAULT_TABLE;
};

// The real window, past FormCreate, shown.
struct Window {
    ScriptedInteraction user;
    TForm1 form{&user};

    explicit Window(const Options& options)
    {
        if (!form.FormCreate({}, options.tablePath))
            qFatal("editor_bench: the table %s did not load", options.tablePath.c_str());
        form.show();
        QCoreApplication::processEvents();
    }
    void WithoutTheLook() { delete form.Memo1->findChild<ReadingHighlighter*>(); }
    // A measurement of the look is one only if the reading line on screen
    // (the second line) was drawn.
    void CheckTheLookIsDrawn() const
    {
        if (form.Memo1->document()->findBlockByNumber(1).layout()->formats().isEmpty())
            qFatal("editor_bench: the reading line on screen has no look");
    }
};

// A plain QPlainTextEdit the size of the window's editor, shown.
struct PlainEditor {
    QPlainTextEdit editor;

    PlainEditor()
    {
        editor.resize(507, 313);
        editor.show();
        QCoreApplication::processEvents();
    }
};

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string WithReadings(const std::string& text, const Options& options)
{
    Window window(options);
    return AddReadings(text, *window.form.Readings());
}

// Modes: each prints one or more figure lines.
int Measure(const QString& mode, const Options& options, const QString& folder)
{
    const std::string document = folder.toStdString() + "/documento.txt";
    if (mode == "command" || mode == "command-nolook") {
        Window window(options);
        if (mode == "command-nolook")
            window.WithoutTheLook();
        window.form.Editor().SetText(SpanishProse(options.lines));
        window.form.Memo1->document()->clearUndoRedoStacks();
        QCoreApplication::processEvents();
        Timed(qPrintable(mode), [&] { window.form.MenuItem9Click(); });
        if (mode == "command")
            window.CheckTheLookIsDrawn();
    } else if (mode == "baseline") {
        const QString content = DecodeEditorBytes(WithReadings(SpanishProse(options.lines), options));
        PlainEditor plain;
        Timed("baseline", [&] { plain.editor.setPlainText(content); });
    } else if (mode == "lookwork") {
        // What the reading look itself does for every line of the result,
        // without Qt's highlighting machinery around it: encode the line and
        // the one above, read the one above, compare.
        Window window(options);
        const QString content = DecodeEditorBytes(WithReadings(SpanishProse(options.lines), options));
        const QStringList lines = content.split(QStringLiteral("\r\n"));
        const Transcriber& transcriber = *window.form.Readings();
        std::size_t readingLines = 0;
        Timed("lookwork", [&] {
            std::string reading;
            for (qsizetype i = 1; i < lines.size(); ++i) {
                if (lines[i].isEmpty() || lines[i - 1].isEmpty())
                    continue;
                reading.clear();
                transcriber.AppendReading(EncodeEditorText(lines[i - 1]), reading);
                if (EncodeEditorText(lines[i]) == reading)
                    ++readingLines;
            }
        });
        if (readingLines == 0)
            qFatal("editor_bench: no reading line found");
    } else if (mode == "load") {
        Window window(options);
        Timed("load", [&] { window.form.FormDropFiles({document}); });
        window.CheckTheLookIsDrawn();
    } else if (mode == "plainload") {
        PlainEditor plain;
        Timed("plainload", [&] {
            const std::string bytes = ReadFile(document);
            plain.editor.setPlainText(QString::fromUtf8(bytes.data() + 3, static_cast<qsizetype>(bytes.size() - 3)));
        });
    } else if (mode == "large") {
        Window window(options);
        Timed("large-load", [&] { window.form.FormDropFiles({document}); });
        Timed("large-readings", [&] { window.form.MenuItem9Click(); });
        window.user.savePaths.push_back(folder.toStdString() + "/guardado.txt");
        Timed("large-save", [&] { window.form.MenuItem3Click(); });
        // Over the text with readings, twice the document's size.
        Timed("large-reload", [&] { window.form.FormDropFiles({document}); });
    } else if (mode == "large-qt") {
        // Qt's document model alone: the same texts set and taken back.
        PlainEditor plain;
        const std::string bytes = ReadFile(document);
        QString content = QString::fromUtf8(bytes.data() + 3, static_cast<qsizetype>(bytes.size() - 3));
        Timed("qt-set-document", [&] { plain.editor.setPlainText(content); });
        content = DecodeEditorBytes(WithReadings(bytes.substr(3), options));
        Timed("qt-set-result", [&] { plain.editor.setPlainText(content); });
        content.clear();
        Timed("qt-get-result", [&] { content = plain.editor.document()->toRawText(); });
    } else if (mode == "large-ours") {
        // Our own code alone, no widget: the codec, the readings, the file.
        Window window(options);
        std::string bytes;
        QString content;
        Timed("ours-read-decode", [&] {
            bytes = ReadFile(document);
            content = DecodeEditorBytes(DecodeDocument(bytes).text);
        });
        Timed("ours-readings",
              [&] { content = DecodeEditorBytes(AddReadings(EncodeEditorText(content), *window.form.Readings())); });
        Timed("ours-encode-write",
              [&] { WriteFile(folder.toStdString() + "/propio.txt", EncodeDocument(EncodeEditorText(content))); });
    } else {
        std::fprintf(stderr, "editor_bench: unknown mode %s\n", qPrintable(mode));
        return 2;
    }
    return 0;
}

struct Figure {
    double seconds = 0;
    double cpuSeconds = 0;
    double peakMB = 0;
};

// Runs one mode in a child process and adds its figures to `figures`.
bool RunChild(const QString& mode, const QStringList& options, std::map<std::string, Figure>& figures)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), QStringList{mode} + options);
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return false;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        char label[64] = {};
        Figure figure;
        long peakKiB = 0;
        if (std::sscanf(line.constData(), "%63s %lf %lf %ld", label, &figure.seconds, &figure.cpuSeconds, &peakKiB)
            == 4) {
            figure.peakMB = static_cast<double>(peakKiB) / 1024;
            // Of several runs, the fastest: what the machine gives when
            // nothing else gets in the way.
            const auto [known, added] = figures.try_emplace(label, figure);
            if (!added) {
                known->second.seconds = std::min(known->second.seconds, figure.seconds);
                known->second.cpuSeconds = std::min(known->second.cpuSeconds, figure.cpuSeconds);
                known->second.peakMB = std::min(known->second.peakMB, figure.peakMB);
            }
        }
    }
    return true;
}

void Print(const char* what, const Figure& figure)
{
    std::printf("  %-44s %8.3f s (CPU %7.3f s)   peak RSS %8.1f MB\n", what, figure.seconds, figure.cpuSeconds,
                figure.peakMB);
}

void PrintRatio(const Figure& ours, const Figure& plain, const char* timeTarget, const char* memoryTarget)
{
    std::printf("  time ratio %.2f (CPU %.2f)%s   peak RSS ratio %.2f%s\n", ours.seconds / plain.seconds,
                ours.cpuSeconds / plain.cpuSeconds, timeTarget, ours.peakMB / plain.peakMB, memoryTarget);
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
    Options options;
    QString folder;
    for (qsizetype i = 0; i + 1 < arguments.size(); i += 2) {
        if (arguments[i] == "--lines")
            options.lines = arguments[i + 1].toLong();
        else if (arguments[i] == "--table")
            options.tablePath = arguments[i + 1].toStdString();
        else if (arguments[i] == "--large")
            options.largeMegabytes = arguments[i + 1].toDouble();
        else if (arguments[i] == "--runs")
            options.runs = std::max(1, arguments[i + 1].toInt());
        else if (arguments[i] == "--folder")
            folder = arguments[i + 1];
    }
    if (!mode.isEmpty())
        return Measure(mode, options, folder);

    QTemporaryDir work;
    const QString path = work.filePath(QStringLiteral("documento.txt"));
    const std::string prose = SpanishProse(options.lines);
    const std::string withReadings = WithReadings(prose, options);
    WriteFile(path.toStdString(), EncodeDocument(withReadings));
    const QStringList common = {"--lines",  QString::number(options.lines),
                                "--table",  QString::fromStdString(options.tablePath),
                                "--folder", work.path()};
    std::map<std::string, Figure> figures;
    for (int run = 0; run < options.runs; ++run) {
        for (const char* child : {"command", "command-nolook", "baseline", "lookwork", "load", "plainload"}) {
            if (!RunChild(child, common, figures)) {
                std::fprintf(stderr, "editor_bench: the measurement %s failed\n", child);
                return 1;
            }
        }
    }
    std::printf("fastest of %d runs of each measurement\n", options.runs);
    std::printf("document: %ld lines, %.1f MB; with readings %.1f MB\n", options.lines,
                static_cast<double>(prose.size()) / 1e6, static_cast<double>(withReadings.size()) / 1e6);
    std::printf("reading command through the window:\n");
    Print("Ctrl+R, reading look on", figures["command"]);
    Print("Ctrl+R, reading look off", figures["command-nolook"]);
    Print("one setPlainText of the result, plain editor", figures["baseline"]);
    PrintRatio(figures["command"], figures["baseline"], " (target <= 1.3)", " (target <= 1.3)");
    Print("the look's own work on every line, no widget", figures["lookwork"]);
    std::printf("load of the document with readings (%.1f MB):\n", static_cast<double>(withReadings.size()) / 1e6);
    Print("through the window, reading look on", figures["load"]);
    Print("read + setPlainText, plain editor", figures["plainload"]);
    PrintRatio(figures["load"], figures["plainload"], " (target <= 1.2)", " (target <= 1.2)");

    if (options.largeMegabytes <= 0)
        return 0;
    const long largeLines = LinesFor(options.largeMegabytes);
    std::string large = SpanishProse(largeLines);
    const double largeMB = static_cast<double>(large.size()) / 1e6;
    WriteFile(path.toStdString(), EncodeDocument(large));
    large = std::string();
    const QStringList largeOptions = {"--table", QString::fromStdString(options.tablePath), "--folder", work.path()};
    for (const char* child : {"large", "large-qt", "large-ours"}) {
        if (!RunChild(child, largeOptions, figures)) {
            std::fprintf(stderr, "editor_bench: the measurement %s failed\n", child);
            return 1;
        }
    }
    std::printf("large document: %ld lines, %.1f MB (peak RSS is the process's so far)\n", largeLines, largeMB);
    std::printf(" through the window:\n");
    Print("load", figures["large-load"]);
    Print("Ctrl+R", figures["large-readings"]);
    Print("save", figures["large-save"]);
    Print("load again, over the text with readings", figures["large-reload"]);
    std::printf(" Qt's document model alone (plain editor):\n");
    Print("setPlainText of the document", figures["qt-set-document"]);
    Print("setPlainText of the result", figures["qt-set-result"]);
    Print("toRawText of the result", figures["qt-get-result"]);
    std::printf(" our code alone (no widget):\n");
    Print("read + decode the document", figures["ours-read-decode"]);
    Print("encode + readings + decode", figures["ours-readings"]);
    Print("encode + write the result", figures["ours-encode-write"]);
    return 0;
}
