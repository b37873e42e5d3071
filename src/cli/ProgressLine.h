// SPDX-License-Identifier: MIT
// A line on a terminal's standard error that tells how far a long run is and how long the
// rest will take, rewritten in place; and streams whose messages clear it first.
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

    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // done more rows are made; safe from any thread.
    void Advance(qint64 done);
    // Clears the line, if one is shown; the next Advance may show it again.
    void Clear();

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

// The streams given, with a message on standard error written on a line of its own: the
// progress line, if any, is cleared first.
class StreamsBesideProgress final : public Streams {
public:
    StreamsBesideProgress(Streams& streams, ProgressLine* progress) : streams_(streams), progress_(progress) {}

    WriteResult WriteOut(QByteArrayView bytes) override { return streams_.WriteOut(bytes); }
    void WriteErr(QByteArrayView bytes) override
    {
        if (progress_)
            progress_->Clear();
        streams_.WriteErr(bytes);
    }
    ReadResult ReadAllIn() override { return streams_.ReadAllIn(); }
    bool ErrIsTerminal() const override { return streams_.ErrIsTerminal(); }

private:
    Streams& streams_;
    ProgressLine* progress_;
};

// The steady clock in milliseconds, for ProgressLine.
qint64 SteadyMilliseconds();

} // namespace Cli
