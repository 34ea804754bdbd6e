#pragma once

#include "ui/Speaker.h"

#include <QString>

#include <memory>

class QTextToSpeech;

namespace tasquelo {

// The Speaker of the desktop: Qt's text to speech, which on Linux speaks
// through speech-dispatcher and follows the user's settings there, and
// elsewhere through the system's own engine. The engine is started at the
// first Say, not before: connecting to the speech service takes time, and
// most sessions never speak.
class QtSpeaker : public Speaker {
public:
    // `engine`: one of QTextToSpeech::availableEngines(), or empty for the
    // system's default.
    explicit QtSpeaker(QString engine = {});
    ~QtSpeaker() override;

    bool Say(const QString& text, Accent accent, Pace pace) override;
    void Stop() override;

private:
    void OnStateChanged(int state);

    QString engineName_;
    std::unique_ptr<QTextToSpeech> engine_;
    // Say has been called and neither the end nor Stop has come yet.
    bool saying_ = false;
    // The engine has reported Speaking since the last Say: a Ready before it
    // is the end of what was stopped, not of what was just asked for.
    bool started_ = false;
};

} // namespace tasquelo
