#include "ui/QtSpeaker.h"

#include "ui/SpanishVoice.h"

#include <QTextToSpeech>

namespace tasquelo {

namespace {

// Qt's rate runs from -1 to 1, 0 being the voice's own. With espeak-ng under
// speech-dispatcher this takes about half as long again as the normal rate:
// clearly slower, and still whole phrases rather than single words (-0.35
// was hardly noticeable, about a fifth longer).
constexpr double SlowRate = -0.6;

} // namespace

QtSpeaker::QtSpeaker(QString engine) : engineName_(std::move(engine)) {}

QtSpeaker::~QtSpeaker()
{
    // The service would go on reading a long text after the program ended.
    Stop();
}

bool QtSpeaker::Say(const QString& text, Accent accent, Pace pace)
{
    if (!engine_) {
        engine_ = std::make_unique<QTextToSpeech>(engineName_);
        QObject::connect(engine_.get(), &QTextToSpeech::stateChanged, engine_.get(),
                         [this](QTextToSpeech::State state) { OnStateChanged(state); });
    }
    if (engine_->state() == QTextToSpeech::Error)
        return false;
    const std::optional<QLocale> locale = SpanishLocaleFor(accent, engine_->availableLocales());
    if (!locale)
        return false;
    Stop();
    if (engine_->locale() != *locale)
        engine_->setLocale(*locale); // also picks the locale's first voice
    engine_->setRate(pace == Pace::Slow ? SlowRate : 0.0);
    saying_ = true;
    started_ = false;
    engine_->say(text);
    return true;
}

void QtSpeaker::Stop()
{
    saying_ = false;
    if (engine_ && engine_->state() != QTextToSpeech::Error)
        engine_->stop(QTextToSpeech::BoundaryHint::Immediate);
}

void QtSpeaker::OnStateChanged(int state)
{
    if (!saying_)
        return;
    if (state == QTextToSpeech::Speaking) {
        started_ = true;
        return;
    }
    if (state == QTextToSpeech::Error || (state == QTextToSpeech::Ready && started_)) {
        saying_ = false;
        if (finished)
            finished();
    }
}

} // namespace tasquelo
