// SPDX-License-Identifier: MIT
// Work in numbered pieces, made on several threads at once and handed on one at a time in
// number order, with a bounded number of pieces made ahead of the one handed on.
#pragma once

#include <QtGlobal>

#include <functional>

namespace Commands {

struct OrderedWorkPlan {
    qint64 pieces = 0;
    // Threads wanted to make the pieces, the calling thread among them; 0 or 1 is the calling
    // thread alone. Where the system gives fewer threads the work goes on with those it gives,
    // on the calling thread without any.
    int threads = 0;
    // How many pieces may be made and not yet handed on; each has a slot of its own, 0 to
    // slotCount - 1, which the next piece of the same slot reuses only after it was handed on.
    int slotCount = 1;
};

// Makes piece `index` into slot `slot`, on the thread of the worker that took it.
using PieceMaker = std::function<void(qint64 index, int slot)>;
// Prepares one worker on its own thread and returns what it makes its pieces with, so that
// what the worker keeps (its random source) is made there and belongs to it alone.
using WorkerStart = std::function<PieceMaker()>;
// Hands on piece `index` from its slot; false ends the work. It runs on the thread that made
// the piece before it in order, so that no thread waits to be woken for it: one call at a
// time, each after the one before has returned, on any of the threads.
using PieceTaker = std::function<bool(qint64 index, int slot)>;

struct OrderedWorkOutcome {
    qint64 taken = 0; // pieces handed on, 0 to taken - 1
    int threads = 0;  // threads that made pieces, the calling thread included
};

// Makes plan.pieces pieces and hands each to take in number order, returning once every
// thread has ended. A failure of a worker or of take stops the work; what was thrown first is
// then rethrown here. A slot index is always below plan.slotCount; a negative number of
// pieces or threads, or a slot count below 1, throws std::invalid_argument.
OrderedWorkOutcome RunOrderedWork(const OrderedWorkPlan& plan, const WorkerStart& start, const PieceTaker& take);

} // namespace Commands
