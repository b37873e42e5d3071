// SPDX-License-Identifier: MIT
// Work in numbered pieces, made on several threads at once and handed on in number order on
// the calling thread, with a bounded number of pieces made ahead of the one handed on.
#pragma once

#include <QtGlobal>

#include <functional>

namespace Commands {

struct OrderedWorkPlan {
    qint64 pieces = 0;
    // Worker threads wanted; 0 makes every piece on the calling thread. Where the system gives
    // fewer threads the work goes on with those it gives, on the calling thread without any.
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
// Hands on piece `index` from its slot, on the calling thread; false ends the work.
using PieceTaker = std::function<bool(qint64 index, int slot)>;

struct OrderedWorkOutcome {
    qint64 taken = 0; // pieces handed on, 0 to taken - 1
    int threads = 0;  // worker threads that ran; 0 when the calling thread made the pieces
};

// Makes plan.pieces pieces and hands each to take in number order. A failure of a worker or
// of take stops the work; once every thread has ended, what was thrown first is rethrown here.
// A slot index is always below plan.slotCount; a negative number of pieces, threads or a slot
// count below 1 throws std::invalid_argument.
OrderedWorkOutcome RunOrderedWork(const OrderedWorkPlan& plan, const WorkerStart& start, const PieceTaker& take);

} // namespace Commands
