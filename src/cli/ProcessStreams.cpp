// SPDX-License-Identifier: MIT
#include "cli/ProcessStreams.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Cli {
namespace {

// 0 when all bytes went, else the errno of the failed write.
int WriteAll(int descriptor, QByteArrayView bytes)
{
    const char* next = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(descriptor, next, static_cast<size_t>(left));
        if (written < 0) {
            // A signal that comes before any byte is taken makes the call fail with EINTR; nothing
            // went out, so the same bytes are offered again.
            if (errno == EINTR)
                continue;
            return errno;
        }
        // One call may take only part of the bytes: when 4 of 10 went, the next round starts at
        // the fifth with 6 left.
        next += written;
        left -= written;
    }
    return 0;
}

QString Reason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

} // namespace

WriteResult ProcessStreams::WriteOut(QByteArrayView bytes)
{
    // The write is skipped, since /dev/null would take the bytes and report success for output
    // that is lost.
    const int error = closedAtStart_.output ? EBADF : WriteAll(STDOUT_FILENO, bytes);
    if (error == 0)
        return {};
    if (error == EPIPE)
        return {WriteOutcome::ReaderGone, {}};
    return {WriteOutcome::Failed, Reason(error)};
}

// The result is dropped: a failed message has no other stream to be reported on.
void ProcessStreams::WriteErr(QByteArrayView bytes) { static_cast<void>(WriteAll(STDERR_FILENO, bytes)); }

bool ProcessStreams::ErrIsTerminal() const { return ::isatty(STDERR_FILENO) == 1; }

ReadResult ProcessStreams::ReadAllIn()
{
    ReadResult result;
    if (closedAtStart_.input) {
        result.failure = Reason(EBADF);
        return result;
    }
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got == 0)
            return result;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            // The bytes read before the failure stay in the result beside its reason.
            result.failure = Reason(errno);
            return result;
        }
        result.bytes.append(buffer, got);
    }
}

} // namespace Cli
