// SPDX-License-Identifier: MIT
// A batch made on a thread of its own, so that the window keeps painting while it runs.
#pragma once

#include "commands/GenerateBatch.h"
#include "commands/OutputText.h"

#include <QThread>

#include <atomic>
#include <exception>
#include <memory>
#include <stdexcept>

namespace Commands {

// The system refused the batch its thread (a limit on processes, no memory for a stack).
class BatchThreadUnavailable : public std::runtime_error {
public:
    BatchThreadUnavailable();
};

class BackgroundBatch {
public:
    // Starts making count lines at once, on a new thread, which makes them on every core with
    // the generator's own sources, else one after another (GenerateBatch). The thread hands the
    // process's random source back at its end, for the next batch's thread. Throws
    // BatchThreadUnavailable when the system gives no thread for it. A preparer, if given,
    // prepares the text made (whole or stopped) on the same thread, for the box it goes to.
    BackgroundBatch(qint64 count, PasswordRequest request, PasswordMaker makePassword, TextPreparer prepare = {});
    // Stops the batch and waits for its thread, so that nothing is left running; a text that
    // was never taken is wiped.
    ~BackgroundBatch();
    BackgroundBatch(const BackgroundBatch&) = delete;
    BackgroundBatch& operator=(const BackgroundBatch&) = delete;

    qint64 Total() const { return total_; }
    // The lines made so far; from any thread.
    qint64 LinesMade() const { return made_.load(std::memory_order_relaxed); }
    // The batch ends after the line it is making, keeping the whole lines; from any thread.
    void RequestStop() { stopRequested_.store(true, std::memory_order_relaxed); }
    bool StopRequested() const { return stopRequested_.load(std::memory_order_relaxed); }

    // True once the text is complete or the batch has failed; from any thread.
    bool IsDone() const { return done_.load(std::memory_order_acquire); }
    // Its finished signal comes after IsDone has turned true; it lives as long as the batch.
    const QThread& Worker() const { return *worker_; }
    void Wait() { worker_->wait(); }

    // Waits for the end and hands over what was made, once; rethrows what the batch threw.
    BatchResult TakeResult();
    // What the preparer made from the text that TakeResult hands over; null without one.
    std::unique_ptr<PreparedText> TakePrepared() { return std::move(prepared_); }

private:
    class Progress;

    void Run(const PasswordRequest& request, const PasswordMaker& makePassword, const TextPreparer& prepare);

    const qint64 total_;
    std::atomic<qint64> made_{0};
    std::atomic<bool> stopRequested_{false};
    std::atomic<bool> done_{false};
    BatchResult result_;
    std::unique_ptr<PreparedText> prepared_;
    std::exception_ptr failure_;
    std::unique_ptr<QThread> worker_;
};

} // namespace Commands
