#pragma once

#include <QString>
#include <QtGlobal>

#include <string>
#include <vector>

namespace tasquelo::test {

// The warnings written to Qt's log while it lives, caught instead of printed.
// One at a time.
class WarningLog {
public:
    WarningLog() : previous_(qInstallMessageHandler(&Catch)) { Current() = this; }
    ~WarningLog()
    {
        Current() = nullptr;
        qInstallMessageHandler(previous_);
    }
    WarningLog(const WarningLog&) = delete;
    WarningLog& operator=(const WarningLog&) = delete;

    std::vector<std::string> lines;

private:
    static WarningLog*& Current()
    {
        static WarningLog* current = nullptr;
        return current;
    }
    static void Catch(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type == QtWarningMsg && Current() != nullptr)
            Current()->lines.push_back(message.toStdString());
    }

    QtMessageHandler previous_;
};

} // namespace tasquelo::test
