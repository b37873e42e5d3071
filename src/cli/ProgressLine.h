// SPDX-License-Identifier: MIT
// A line on a terminal's standard error that tells how far a long run is and how long the
// rest will take, rewritten in place.
#pragma once

#include "cli/Streams.h"

#include <QString>

#include <atomic>
#include <functional>
#include <mutex>

namespace Cli {

class ProgressLine {
public:
    // now: milliseconds on a steady clock. The line is first shown a second after the start,
    // so that short runs show none, and then rewritten at most five times a second.
    ProgressLine(Streams& streams, QString command, qint64 total, std::function<qint64()> now);

    // done more rows are made; safe from any thread.
    void Advance(qint64 done);
    // Clears the line, if one was shown.
    void Finish();

private:
    void Show(qint64 done, qint64 at);

    Streams& streams_;
    QString command_;
    qint64 total_;
    std::function<qint64()> now_;
    qint64 start_;
    std::atomic<qint64> done_{0};
    std::mutex showing_;
    qint64 shownAt_ = -1; // under showing_; -1 before the first line
};

// The steady clock in milliseconds, for ProgressLine.
qint64 SteadyMilliseconds();

} // namespace Cli
