// SPDX-License-Identifier: MIT
#include "commands/BackgroundBatch.h"

#include "platform/ProcessRandomSource.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace Commands {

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

BackgroundBatch::BackgroundBatch(qint64 count, PasswordRequest request, PasswordMaker makePassword) : total_(count)
{
    if (count < 0)
        throw std::invalid_argument("BackgroundBatch: the count must be 0 or more");
    worker_.reset(QThread::create(
        [this, request = std::move(request), makePassword = std::move(makePassword)] { Run(request, makePassword); }));
    worker_->setObjectName(QStringLiteral("GenerateBatch"));
    worker_->start();
}

BackgroundBatch::~BackgroundBatch()
{
    RequestStop();
    Wait();
}

void BackgroundBatch::Run(const PasswordRequest& request, const PasswordMaker& makePassword)
{
    try {
        Progress progress(*this);
        // One core is left to the window's thread, which keeps painting while the digests run.
        const int digestThreads = std::max(1, QThread::idealThreadCount() - 1);
        result_ = GenerateBatch(QString(), total_, request, makePassword, &progress, digestThreads);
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
