// SPDX-License-Identifier: MIT
#include "commands/OrderedWork.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <new>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

namespace Commands {

namespace {

// The state the workers and the taker share, under one lock: which piece is next to make,
// which to hand on, what each slot holds, and whether the work stops.
class Coordination {
public:
    explicit Coordination(const OrderedWorkPlan& plan)
        : plan_(plan)
        , madeInSlot_(static_cast<std::size_t>(plan.slotCount), -1)
    {
    }

    int SlotOf(qint64 index) const { return static_cast<int>(index % plan_.slotCount); }

    // A worker thread's whole life; what it throws stops the work, never the process.
    void Work(const WorkerStart& start) noexcept
    {
        try {
            const PieceMaker make = start();
            qint64 index = 0;
            while (Claim(index)) {
                make(index, SlotOf(index));
                Made(index);
            }
        } catch (...) {
            Fail(std::current_exception());
        }
    }

    // Hands the pieces on in order as they are made; returns how many went.
    qint64 HandOn(const PieceTaker& take)
    {
        qint64 index = 0;
        for (;; ++index) {
            {
                std::unique_lock lock(mutex_);
                pieceMade_.wait(lock, [&] { return stopping_ || index == plan_.pieces || Ready(index); });
                if (!Ready(index))
                    return index;
            }
            bool goOn = false;
            try {
                goOn = take(index, SlotOf(index));
            } catch (...) {
                Fail(std::current_exception());
                return index;
            }
            {
                const std::lock_guard lock(mutex_);
                taken_ = index + 1;
                stopping_ = stopping_ || !goOn;
            }
            slotFree_.notify_all();
            if (!goOn)
                return index + 1;
        }
    }

    void Stop()
    {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        slotFree_.notify_all();
        pieceMade_.notify_all();
    }

    void Fail(std::exception_ptr failure)
    {
        {
            const std::lock_guard lock(mutex_);
            if (!failure_)
                failure_ = std::move(failure);
        }
        Stop();
    }

    void RethrowFailure()
    {
        if (failure_)
            std::rethrow_exception(failure_);
    }

private:
    // The next piece to make, once its slot is free; false when there is none or the work stops.
    bool Claim(qint64& index)
    {
        std::unique_lock lock(mutex_);
        slotFree_.wait(lock, [&] { return stopping_ || next_ == plan_.pieces || next_ < taken_ + plan_.slotCount; });
        if (stopping_ || next_ == plan_.pieces)
            return false;
        index = next_++;
        return true;
    }

    void Made(qint64 index)
    {
        {
            const std::lock_guard lock(mutex_);
            madeInSlot_[static_cast<std::size_t>(SlotOf(index))] = index;
        }
        // Only the taker waits for a piece, and only for the next one in order.
        pieceMade_.notify_one();
    }

    bool Ready(qint64 index) const
    {
        return !stopping_ && madeInSlot_[static_cast<std::size_t>(SlotOf(index))] == index;
    }

    const OrderedWorkPlan plan_;
    std::mutex mutex_;
    std::condition_variable pieceMade_;
    std::condition_variable slotFree_;
    std::vector<qint64> madeInSlot_; // the index of the piece each slot holds, -1 for none yet
    qint64 next_ = 0;
    qint64 taken_ = 0;
    bool stopping_ = false;
    std::exception_ptr failure_;
};

// Joins every started thread however the work ends, after telling them to stop.
class Workers {
public:
    explicit Workers(Coordination& coordination) : coordination_(coordination) {}
    ~Workers()
    {
        coordination_.Stop();
        for (std::thread& thread : threads_)
            thread.join();
    }
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    // As many as the system gives, up to wanted: a thread it refuses (EAGAIN under a limit on
    // processes, or no memory for a stack) leaves the work to those that started.
    int Start(int wanted, const WorkerStart& start)
    {
        threads_.reserve(static_cast<std::size_t>(wanted));
        for (int i = 0; i < wanted; ++i) {
            try {
                threads_.emplace_back([this, &start] { coordination_.Work(start); });
            } catch (const std::system_error&) {
                break;
            } catch (const std::bad_alloc&) {
                break;
            }
        }
        return static_cast<int>(threads_.size());
    }

private:
    Coordination& coordination_;
    std::vector<std::thread> threads_;
};

// Every piece made and handed on by the calling thread itself.
qint64 RunOnThisThread(const OrderedWorkPlan& plan, const WorkerStart& start, const PieceTaker& take)
{
    const PieceMaker make = start();
    for (qint64 index = 0; index < plan.pieces; ++index) {
        const int slot = static_cast<int>(index % plan.slotCount);
        make(index, slot);
        if (!take(index, slot))
            return index + 1;
    }
    return plan.pieces;
}

} // namespace

OrderedWorkOutcome RunOrderedWork(const OrderedWorkPlan& plan, const WorkerStart& start, const PieceTaker& take)
{
    if (plan.pieces < 0 || plan.threads < 0 || plan.slotCount < 1)
        throw std::invalid_argument("RunOrderedWork: a negative count, or no slot");
    if (!start || !take)
        throw std::invalid_argument("RunOrderedWork: no worker or no taker");
    if (plan.pieces == 0)
        return {};

    OrderedWorkOutcome outcome;
    if (plan.threads > 0) {
        Coordination coordination(plan);
        {
            Workers workers(coordination);
            outcome.threads = workers.Start(plan.threads, start);
            if (outcome.threads > 0)
                outcome.taken = coordination.HandOn(take);
        }
        coordination.RethrowFailure();
        if (outcome.threads > 0)
            return outcome;
    }
    outcome.taken = RunOnThisThread(plan, start, take);
    return outcome;
}

} // namespace Commands
