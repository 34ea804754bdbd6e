// The document argument is counted as the system gave it: Qt's own options
// (-reverse, -style fusion...) are arguments like any other here, so one of
// them alone is the document to open and, next to a document, makes two
// arguments, which open nothing. Each case runs the whole program in a child
// process of its own, since a process has one application object.
#include "TableFile.h"

#include "app/Startup.h"
#include "support/ScriptedInteraction.h"
#include "ui/TForm1.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace tasquelo;

namespace {

std::string Hex(const std::string& bytes)
{
    std::string hex;
    for (const char byte : bytes) {
        char two[3];
        std::snprintf(two, sizeof two, "%02x", static_cast<unsigned char>(byte));
        hex += two;
    }
    return hex;
}

// Once the window is up: says which document it holds, then closes it.
void ReportTheWindow()
{
    QTimer::singleShot(0, [] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* form = qobject_cast<TForm1*>(widget);
            if (form == nullptr || !form->isVisible())
                continue;
            std::fprintf(stderr, "document=[%s]\n", Hex(form->State().DocFileName).c_str());
            form->close();
        }
    });
}
Q_COREAPP_STARTUP_FUNCTION(ReportTheWindow)

// Runs the program as `tasquelo ARGUMENTS...` and ends the process with its
// exit status.
[[noreturn]] void RunTheProgram(const std::vector<std::string>& arguments)
{
    const test::TableFile table(test::HolaRules);
    std::vector<std::string> storage{"tasquelo"};
    storage.insert(storage.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : storage)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(storage.size());

    ScriptedInteraction user; // answers the access error of a missing document
    const int status = RunProgram(argc, argv.data(), &user, table.Path());
    std::fflush(stderr);
    std::_Exit(status);
}

struct Case {
    std::vector<std::string> arguments;
    std::string document; // DocFileName once the window is up
};

} // namespace

TEST(ArgumentCount, QtOptionsCountAsArguments)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Case cases[] = {
        {{}, ""},
        {{"notas.txt"}, "notas.txt"},
        {{"uno.txt", "dos.txt"}, ""},
        {{"-reverse"}, "-reverse"},
        {{"-style=fusion"}, "-style=fusion"},
        {{"notas.txt", "-style", "fusion"}, ""},
        {{"-style", "fusion"}, ""},
        {{"notas.txt", "-reverse"}, ""},
        {{"na\xFFme.txt"}, "na\xFFme.txt"}, // the bytes as given, not UTF-8
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& argument : c.arguments)
            shown += " " + argument;
        SCOPED_TRACE("tasquelo" + shown);
        EXPECT_EXIT(RunTheProgram(c.arguments), testing::ExitedWithCode(0), "document=\\[" + Hex(c.document) + "\\]");
    }
}
