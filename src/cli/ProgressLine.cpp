// SPDX-License-Identifier: MIT
#include "cli/ProgressLine.h"

#include "cli/ArgumentText.h"

#include <chrono>
#include <utility>

namespace Cli {
namespace {

// Counts finished rows from several threads and now and then writes one line with the count and an
// estimate of the time left. Advance adds to an atomic total, then one thread at a time checks the
// clock and calls Show, which records when it wrote. Clear, which the destructor calls too, takes
// the same lock and erases what is shown.
constexpr qint64 FirstAfter = 1000;
constexpr qint64 Interval = 200;
// Back to the line's start and erase to its end (ECMA-48).
constexpr const char* ClearLine = "\r\x1b[K";

} // namespace

ProgressLine::ProgressLine(Streams& streams, QString command, qint64 total, std::function<qint64()> now)
    : streams_(streams)
    , command_(std::move(command))
    , total_(total)
    , now_(std::move(now))
    , start_(now_())
{
}

void ProgressLine::Advance(qint64 done)
{
    const qint64 sum = done_.fetch_add(done) + done;
    // One thread writes at a time; the others go on with their work.
    std::unique_lock lock(showing_, std::try_to_lock);
    // Nothing is lost by leaving here: the rows are already in done_, so a later call counts them.
    if (!lock.owns_lock())
        return;
    const qint64 at = now_();
    if (at - start_ < FirstAfter || (shownAt_ >= 0 && at - shownAt_ < Interval))
        return;
    Show(sum, at);
}

void ProgressLine::Show(qint64 done, qint64 at)
{
    shownAt_ = at;
    const qint64 elapsed = at - start_;
    QString line = QString::fromLatin1(ClearLine) + MessagePrefix(command_)
        + QStringLiteral("%1 of %2 passwords").arg(done).arg(total_);
    if (done > 0) {
        // Rounded up to whole seconds: 300 of 1000 rows in 1000 ms leave 2333 ms, shown as 3.
        const qint64 secondsLeft = (elapsed * (total_ - done) / done + 999) / 1000;
        line += QStringLiteral(", about %1 s left").arg(secondsLeft);
    }
    streams_.WriteErr(line.toLocal8Bit());
}

ProgressLine::~ProgressLine() { Clear(); }

void ProgressLine::Clear()
{
    const std::lock_guard lock(showing_);
    if (shownAt_ >= 0)
        streams_.WriteErr(ClearLine);
    shownAt_ = -1;
}

qint64 SteadyMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace Cli
