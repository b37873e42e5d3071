// SPDX-License-Identifier: MIT
#include "commands/BackgroundBatch.h"

#include "platform/ProcessRandomSource.h"
#include "platform/WipeMemory.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace Commands {

namespace {

// Every core but one makes lines; the one left keeps the window painting. On two cores or
// fewer both make lines, as the window has little to paint meanwhile.
int BatchThreads()
{
    const int cores = std::max(1, QThread::idealThreadCount());
    return cores > 2 ? cores - 1 : cores;
}

} // namespace

// Publishes the count of lines to the watching thread and passes a stop request back.
class BackgroundBatch::Progress final : public BatchProgress {
public:
    explicit Progress(BackgroundBatch& batch) : batch_(batch) {}

    bool Advance(qint64 done, qint64) override
    {
        batch_.made_.store(done, std::memory_order_relaxed);
        return !batch_.StopRequested();
    }

private:
    BackgroundBatch& batch_;
};

BatchThreadUnavailable::BatchThreadUnavailable()
    : std::runtime_error("the system gives no thread to make the passwords on")
{
}

BackgroundBatch::BackgroundBatch(qint64 count, PasswordRequest request, PasswordMaker makePassword,
                                 TextPreparer prepare)
    : total_(count)
{
    if (count < 0)
        throw std::invalid_argument("BackgroundBatch: the count must be 0 or more");
    worker_.reset(QThread::create([this, request = std::move(request), makePassword = std::move(makePassword),
                                   prepare = std::move(prepare)] { Run(request, makePassword, prepare); }));
    worker_->setObjectName(QStringLiteral("GenerateBatch"));
    worker_->start();
    // A thread the system refused neither runs nor has finished, and would never say so: a
    // watcher waiting for its end would wait for ever.
    if (!worker_->isRunning() && !worker_->isFinished())
        throw BatchThreadUnavailable();
}

BackgroundBatch::~BackgroundBatch()
{
    RequestStop();
    Wait();
    Platform::WipeUnsharedText(result_.text);
}

void BackgroundBatch::Run(const PasswordRequest& request, const PasswordMaker& makePassword,
                          const TextPreparer& prepare)
{
    try {
        Progress progress(*this);
        result_ = GenerateBatch(QString(), total_, request, makePassword, &progress, BatchThreads());
        if (prepare && result_.lines > 0)
            prepared_ = prepare(result_.text);
    } catch (...) {
        failure_ = std::current_exception();
    }
    // Each batch has a thread of its own; the next one's draws come from there.
    Platform::ReleaseProcessRandomSource();
    done_.store(true, std::memory_order_release);
}

BatchResult BackgroundBatch::TakeResult()
{
    Wait();
    // The acquire of done_ orders the worker's writes of result_ and failure_ before these reads.
    if (!IsDone())
        throw std::logic_error("BackgroundBatch: the thread ended before the batch");
    if (failure_)
        std::rethrow_exception(std::exchange(failure_, nullptr));
    return std::exchange(result_, BatchResult{});
}

} // namespace Commands
