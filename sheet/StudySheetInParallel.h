#pragma once

#include "reading/Transcriber.h"
#include "sheet/StudySheet.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace tasquelo {

// The threads that make the study sheet beside the one that writes it: one
// fewer than the cores, up to four cores; none on one core.
std::size_t StudySheetWorkers();

// The page of StudySheetWriter, byte for byte, its paragraphs made on
// `workers` threads beside the caller's: the lines are gathered in batches of
// about `batchBytes`, each made whole by one thread (the caller's too, while
// it waits), and the caller decides which lines are left out and writes the
// others, in order. A line longer than a batch is made by the caller as
// StudySheetWriter makes it, a window at a time. At most workers + 2 batches
// are held. With no workers it is StudySheetWriter.
class StudySheetInParallel {
public:
    static constexpr std::size_t BatchBytes = std::size_t{1} << 17;

    StudySheetInParallel(const Transcriber& transcriber, std::string_view title,
                         const std::function<IoResult<>(std::string_view)>& write, std::size_t workers,
                         std::size_t pieceBytes = std::size_t{1} << 16, std::size_t batchBytes = BatchBytes);
    // Stops the workers, leaving what they have not made.
    ~StudySheetInParallel();
    StudySheetInParallel(const StudySheetInParallel&) = delete;
    StudySheetInParallel& operator=(const StudySheetInParallel&) = delete;

    // As StudySheetWriter's; a worker's failure to find memory is thrown here.
    IoResult<> TakeLine(std::string_view line);
    IoResult<> Finish();

private:
    struct Batch;

    IoResult<> Send();
    std::unique_ptr<Batch> NewBatch();
    Batch* FirstWaiting();
    IoResult<> WriteFirstBatch();
    void Work(StudySheetParagraphMaker& maker);
    static void Make(Batch& batch, StudySheetParagraphMaker& maker);

    const std::size_t batchBytes_;
    const std::size_t mostBatches_;
    StudySheetWriter sheet_;
    // One for each thread: the writing thread's first.
    std::vector<std::unique_ptr<StudySheetParagraphMaker>> makers_;
    // The lines being gathered, and the last line sent, which the next batch
    // starts from.
    std::unique_ptr<Batch> gathering_;
    std::string lastLineSent_;
    bool lastLineSentHere_ = true;

    std::mutex mutex_;
    std::condition_variable toMake_;
    std::condition_variable made_;
    // The batches sent, in order, until written: only the writing thread
    // adds and removes them, and their state is guarded by mutex_.
    std::deque<std::unique_ptr<Batch>> sent_;
    bool stopping_ = false;
    // Batches written, to be gathered again; only the writing thread's.
    std::vector<std::unique_ptr<Batch>> spare_;
    std::vector<std::thread> workers_;
};

} // namespace tasquelo
