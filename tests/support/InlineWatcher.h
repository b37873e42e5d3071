// SPDX-License-Identifier: MIT
// A batch watcher without an event loop: it waits for the batch's thread to end and records
// what the command asks of it. A test stops the batch as the user's Cancel or the program's
// end would, from any thread, the batch's own included.
#pragma once

#include "commands/BackgroundBatch.h"
#include "commands/BatchWatcher.h"

#include <QStringList>

#include <atomic>
#include <functional>

namespace Testing {

class InlineWatcher final : public Commands::BatchWatcher {
public:
    // The batch stops after the line it is making, for reason. Called from the password
    // maker, the batch ends with that maker's line; called before the batch is watched, it
    // is stopped once it is.
    void StopBatch(Stop reason)
    {
        stop_.store(reason);
        if (Commands::BackgroundBatch* batch = running_.load())
            batch->RequestStop();
    }

    // A Cancel that arrives while the lines go into the box.
    bool cancelWhileFilling = false;
    // Runs at Close, before the command goes on.
    std::function<void()> onClose;

    // "wait", "fill" and "close", in the order the command asked for them.
    QStringList steps;
    // The number of lines of the batch that was watched; -1 before one was.
    qint64 watchedTotal = -1;

    void WaitFor(Commands::BackgroundBatch& batch) override
    {
        steps << QStringLiteral("wait");
        watchedTotal = batch.Total();
        running_.store(&batch);
        if (stop_.load() != Stop::None)
            batch.RequestStop();
        batch.Wait();
        running_.store(nullptr);
    }

    void HandOver(const std::function<void()>& write) override
    {
        steps << QStringLiteral("fill");
        write();
        if (cancelWhileFilling && stop_.load() == Stop::None)
            stop_.store(Stop::Cancelled);
    }

    void Close() override
    {
        steps << QStringLiteral("close");
        if (onClose)
            onClose();
    }

    Stop StopReason() const override { return stop_.load(); }

private:
    std::atomic<Stop> stop_{Stop::None};
    std::atomic<Commands::BackgroundBatch*> running_{nullptr};
};

} // namespace Testing
