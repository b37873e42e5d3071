// SPDX-License-Identifier: MIT
#include "commands/OrderedWork.h"

#include <algorithm>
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

// The state the threads share, under one lock: which piece is next to make, which to hand on,
// what each slot holds, who is handing on, and whether the work stops.
class Coordination {
public:
    Coordination(const OrderedWorkPlan& plan, const WorkerStart& start, const PieceTaker& take)
        : plan_(plan)
        , start_(start)
        , take_(take)
        , madeInSlot_(static_cast<std::size_t>(plan.slotCount), -1)
    {
    }

    // A thread's whole part in the work, the calling thread's too; what it throws stops the
    // work, never the process.
    void Work() noexcept
    {
        try {
            const PieceMaker make = start_();
            qint64 index = 0;
            while (Claim(index)) {
                make(index, SlotOf(index));
                Made(index);
            }
        } catch (...) {
            Fail(std::current_exception());
        }
    }

    void Stop()
    {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        slotFree_.notify_all();
    }

    qint64 Taken() const { return taken_; }

    void RethrowFailure()
    {
        if (failure_)
            std::rethrow_exception(failure_);
    }

private:
    int SlotOf(qint64 index) const { return static_cast<int>(index % plan_.slotCount); }
    bool Ready(qint64 index) const { return madeInSlot_[static_cast<std::size_t>(SlotOf(index))] == index; }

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

    // The thread that makes the next piece in order hands it on itself, and every piece after
    // it that is ready, so that no thread has to be woken for it. One thread hands on at a
    // time; a piece made meanwhile is handed on by that thread before it lets go.
    void Made(qint64 index)
    {
        std::unique_lock lock(mutex_);
        madeInSlot_[static_cast<std::size_t>(SlotOf(index))] = index;
        if (handingOn_)
            return;
        handingOn_ = true;
        while (!stopping_ && Ready(taken_)) {
            const qint64 next = taken_;
            lock.unlock();
            bool goOn = false;
            try {
                goOn = take_(next, SlotOf(next));
            } catch (...) {
                lock.lock();
                handingOn_ = false;
                lock.unlock();
                throw;
            }
            lock.lock();
            taken_ = next + 1;
            stopping_ = stopping_ || !goOn;
            slotFree_.notify_all();
        }
        handingOn_ = false;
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

    const OrderedWorkPlan plan_;
    const WorkerStart& start_;
    const PieceTaker& take_;
    std::mutex mutex_;
    std::condition_variable slotFree_;
    std::vector<qint64> madeInSlot_; // the index of the piece each slot holds, -1 for none yet
    qint64 next_ = 0;
    qint64 taken_ = 0;
    bool handingOn_ = false;
    bool stopping_ = false;
    std::exception_ptr failure_;
};

// The threads beside the calling one, joined however the work ends.
class Helpers {
public:
    explicit Helpers(Coordination& coordination) : coordination_(coordination) {}
    ~Helpers()
    {
        for (std::thread& thread : threads_)
            thread.join();
    }
    Helpers(const Helpers&) = delete;
    Helpers& operator=(const Helpers&) = delete;

    // As many as the system gives, up to wanted: a thread it refuses (EAGAIN under a limit on
    // processes, or no memory for a stack) leaves the work to those that started.
    int Start(int wanted)
    {
        threads_.reserve(static_cast<std::size_t>(wanted));
        for (int i = 0; i < wanted; ++i) {
            try {
                threads_.emplace_back([this] { coordination_.Work(); });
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

} // namespace

OrderedWorkOutcome RunOrderedWork(const OrderedWorkPlan& plan, const WorkerStart& start, const PieceTaker& take)
{
    if (plan.pieces < 0 || plan.threads < 0 || plan.slotCount < 1)
        throw std::invalid_argument("RunOrderedWork: a negative count, or no slot");
    if (!start || !take)
        throw std::invalid_argument("RunOrderedWork: no worker or no taker");
    if (plan.pieces == 0)
        return {};

    Coordination coordination(plan, start, take);
    OrderedWorkOutcome outcome;
    {
        Helpers helpers(coordination);
        outcome.threads = 1 + helpers.Start(std::max(0, plan.threads - 1));
        coordination.Work();
    }
    coordination.RethrowFailure();
    outcome.taken = coordination.Taken();
    return outcome;
}

} // namespace Commands
