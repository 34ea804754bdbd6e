#include "sheet/StudySheetInParallel.h"

#include <algorithm>
#include <optional>
#include <sched.h>
#include <system_error>

namespace tasquelo {

namespace {

// A batch's paragraphs go out whole, after it is made.
IoResult<> KeepGoing()
{
    return {};
}

} // namespace

std::size_t StudySheetWorkers()
{
    // The cores this process may run on (taskset, a container's share), not
    // every core the machine has: more threads than those only take turns.
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    const int cores = sched_getaffinity(0, sizeof allowed, &allowed) == 0
                          ? CPU_COUNT(&allowed)
                          : static_cast<int>(std::thread::hardware_concurrency());
    return cores < 2 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(cores), 4) - 1;
}

// Lines end to end, and once made, each line's paragraph and what the writer
// needs to decide whether it is left out.
struct StudySheetInParallel::Batch {
    enum class State { Waiting, Making, Made };

    // The line before the batch, when it was sent in the batch before, so
    // that the maker knows its reading; it is made again but not written.
    bool startsWithLineAbove = false;
    std::string text;
    std::vector<std::size_t> lineEnds;

    State state = State::Waiting;
    struct MadeLine {
        std::size_t paragraphEnd = 0;
        bool hasReadingLine = false;
        std::optional<bool> isReadingOfAbove;
    };
    std::string paragraphs;
    std::vector<MadeLine> made;
    // What stopped the making, thrown by the writing thread.
    std::exception_ptr failure;

    std::size_t FirstLine() const { return startsWithLineAbove ? 1 : 0; }
    // Empty again, keeping its room: a batch's paragraphs are megabytes,
    // which would otherwise be mapped and unmapped over and over.
    void Clear()
    {
        startsWithLineAbove = false;
        text.clear();
        lineEnds.clear();
        state = State::Waiting;
        paragraphs.clear();
        made.clear();
        failure = nullptr;
    }
    std::string_view Line(std::size_t index) const
    {
        const std::size_t begin = index == 0 ? 0 : lineEnds[index - 1];
        return std::string_view(text).substr(begin, lineEnds[index] - begin);
    }
};

StudySheetInParallel::StudySheetInParallel(const Transcriber& transcriber, std::string_view title,
                                           const std::function<IoResult<>(std::string_view)>& write,
                                           std::size_t workers, std::size_t pieceBytes, std::size_t batchBytes)
    : batchBytes_(batchBytes)
    , mostBatches_(workers + 2)
    , sheet_(transcriber, title, write, pieceBytes)
    , gathering_(std::make_unique<Batch>())
{
    // The writing thread makes batches too while it waits for one.
    for (std::size_t i = 0; i <= workers; ++i)
        makers_.push_back(std::make_unique<StudySheetParagraphMaker>(transcriber, StudySheetWriter::WindowBytes));
    try {
        for (std::size_t i = 1; i <= workers; ++i)
            workers_.emplace_back([this, maker = makers_[i].get()] { Work(*maker); });
    } catch (const std::system_error&) {
        // Fewer threads than asked for still make the same page.
    }
}

StudySheetInParallel::~StudySheetInParallel()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    toMake_.notify_all();
    for (std::thread& worker : workers_)
        worker.join();
}

IoResult<> StudySheetInParallel::TakeLine(std::string_view line)
{
    if (workers_.empty())
        return sheet_.TakeLine(line);
    if (line.size() > batchBytes_) {
        // Made here a window at a time, as it is too long to hold twice.
        if (IoResult<> done = Send(); !done)
            return done;
        while (!sent_.empty()) {
            if (IoResult<> done = WriteFirstBatch(); !done)
                return done;
        }
        if (!lastLineSentHere_)
            sheet_.ReadAgain(lastLineSent_);
        // The next batch starts after a line the writer holds the reading of.
        lastLineSentHere_ = true;
        gathering_->Clear();
        return sheet_.TakeLine(line);
    }
    gathering_->text += line;
    gathering_->lineEnds.push_back(gathering_->text.size());
    if (gathering_->text.size() < batchBytes_)
        return {};
    return Send();
}

IoResult<> StudySheetInParallel::Finish()
{
    if (!workers_.empty()) {
        if (IoResult<> done = Send(); !done)
            return done;
        while (!sent_.empty()) {
            if (IoResult<> done = WriteFirstBatch(); !done)
                return done;
        }
    }
    return sheet_.Finish();
}

IoResult<> StudySheetInParallel::Send()
{
    Batch& batch = *gathering_;
    if (batch.lineEnds.size() == batch.FirstLine())
        return {};
    while (sent_.size() >= mostBatches_) {
        if (IoResult<> done = WriteFirstBatch(); !done)
            return done;
    }
    lastLineSent_ = batch.Line(batch.lineEnds.size() - 1);
    lastLineSentHere_ = false;
    {
        std::lock_guard lock(mutex_);
        sent_.push_back(std::move(gathering_));
    }
    toMake_.notify_one();
    gathering_ = NewBatch();
    gathering_->startsWithLineAbove = true;
    gathering_->text = lastLineSent_;
    gathering_->lineEnds.push_back(lastLineSent_.size());
    return {};
}

StudySheetInParallel::Batch* StudySheetInParallel::FirstWaiting()
{
    for (const std::unique_ptr<Batch>& batch : sent_) {
        if (batch->state == Batch::State::Waiting)
            return batch.get();
    }
    return nullptr;
}

IoResult<> StudySheetInParallel::WriteFirstBatch()
{
    std::unique_lock lock(mutex_);
    Batch& first = *sent_.front();
    while (first.state != Batch::State::Made) {
        if (Batch* waiting = FirstWaiting()) {
            waiting->state = Batch::State::Making;
            lock.unlock();
            Make(*waiting, *makers_.front());
            lock.lock();
            waiting->state = Batch::State::Made;
        } else {
            made_.wait(lock);
        }
    }
    lock.unlock();
    if (first.failure)
        std::rethrow_exception(first.failure);
    std::size_t paragraphBegin = 0;
    for (std::size_t index = first.FirstLine(); index < first.lineEnds.size(); ++index) {
        const Batch::MadeLine& made = first.made[index - first.FirstLine()];
        const std::string_view paragraph =
            std::string_view(first.paragraphs).substr(paragraphBegin, made.paragraphEnd - paragraphBegin);
        if (IoResult<> taken = sheet_.TakeMadeLine(first.Line(index), paragraph, made.hasReadingLine,
                                                   made.isReadingOfAbove);
            !taken)
            return taken;
        paragraphBegin = made.paragraphEnd;
    }
    lock.lock();
    spare_.push_back(std::move(sent_.front()));
    sent_.pop_front();
    return {};
}

std::unique_ptr<StudySheetInParallel::Batch> StudySheetInParallel::NewBatch()
{
    if (spare_.empty())
        return std::make_unique<Batch>();
    std::unique_ptr<Batch> batch = std::move(spare_.back());
    spare_.pop_back();
    batch->Clear();
    return batch;
}

void StudySheetInParallel::Work(StudySheetParagraphMaker& maker)
{
    std::unique_lock lock(mutex_);
    for (;;) {
        Batch* waiting = nullptr;
        toMake_.wait(lock, [&] { return stopping_ || (waiting = FirstWaiting()) != nullptr; });
        if (stopping_)
            return;
        waiting->state = Batch::State::Making;
        lock.unlock();
        Make(*waiting, maker);
        lock.lock();
        waiting->state = Batch::State::Made;
        made_.notify_all();
    }
}

void StudySheetInParallel::Make(Batch& batch, StudySheetParagraphMaker& maker)
{
    try {
        std::string discarded;
        if (batch.startsWithLineAbove)
            maker.Append(batch.Line(0), discarded, KeepGoing);
        batch.made.reserve(batch.lineEnds.size());
        for (std::size_t index = batch.FirstLine(); index < batch.lineEnds.size(); ++index) {
            const std::string_view line = batch.Line(index);
            Batch::MadeLine made;
            if (index > 0)
                made.isReadingOfAbove = maker.IsReading(line);
            maker.Append(line, batch.paragraphs, KeepGoing);
            made.hasReadingLine = maker.HasReadingLine();
            made.paragraphEnd = batch.paragraphs.size();
            batch.made.push_back(made);
        }
    } catch (...) {
        batch.failure = std::current_exception();
    }
}

} // namespace tasquelo
