#pragma once

#include <QString>

#include <functional>

namespace tasquelo {

// Which Spanish the voice speaks.
enum class Accent { Spain, LatinAmerica };
// How fast: Slow is for a learner following word by word.
enum class Pace { Normal, Slow };

// A speech service that reads Spanish aloud without blocking the caller. The
// window speaks through it; tests put a fake in its place, so that the read
// aloud commands run without any speech service.
class Speaker {
public:
    virtual ~Speaker() = default;

    // Starts speaking `text` and returns at once; what it was saying before
    // is dropped. False, with nothing spoken, when there is no speech
    // service or it has no Spanish voice.
    virtual bool Say(const QString& text, Accent accent, Pace pace) = 0;
    // Stops speaking at once; `finished` is not called for what was stopped.
    virtual void Stop() = 0;

    // Called once when what Say started has been spoken to its end, or
    // cannot go on.
    std::function<void()> finished;
};

} // namespace tasquelo
