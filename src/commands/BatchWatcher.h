// SPDX-License-Identifier: MIT
// Shows a batch that runs off the window's thread, from its start until its lines are in the
// box, keeps the window's events going meanwhile, and lets the user stop it.
#pragma once

#include <functional>

namespace Commands {

class BackgroundBatch;

class BatchWatcher {
public:
    enum class Stop {
        None,      // the batch runs or ran to its end
        Cancelled, // the user stopped it: the lines made so far are wanted
        Quitting,  // the program is ending: nothing more is wanted
    };

    virtual ~BatchWatcher() = default;

    // Returns once the batch has finished, after a stop if one came; the caller's events are
    // handled meanwhile.
    virtual void WaitFor(BackgroundBatch& batch) = 0;
    // Runs write, which puts the lines into the box, as the last step of the progress.
    virtual void HandOver(const std::function<void()>& write) = 0;
    // Takes the progress away; comes before any other box is shown.
    virtual void Close() = 0;
    // What stopped the batch, if anything, up to now; a Cancel during the hand-over counts.
    virtual Stop StopReason() const = 0;
};

} // namespace Commands
