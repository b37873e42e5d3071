// SPDX-License-Identifier: MIT
// The process's standard input, output and error, written without buffering of our own.
#pragma once

#include "cli/Streams.h"
#include "platform/StandardStreams.h"

namespace Cli {

// On POSIX systems (ProcessStreams.cpp) it needs SIGPIPE ignored, so that a closed pipe is
// reported as EPIPE instead of ending the process; RunCommandLineProcess does that. On Windows
// (ProcessStreamsWindows.cpp) the handles are written as they are, with no text-mode
// translation, and a closed pipe's failed write is the reader gone. A stream that was closed
// when the program started (and now holds /dev/null) fails as the closed descriptor would
// have: writing to standard output, or reading standard input, is refused with EBADF (on
// Windows: a stream the program was started without, with ERROR_INVALID_HANDLE).
class ProcessStreams final : public Streams {
public:
    explicit ProcessStreams(Platform::ClosedStandardStreams closedAtStart = {}) : closedAtStart_(closedAtStart) {}

    WriteResult WriteOut(QByteArrayView bytes) override;
    void WriteErr(QByteArrayView bytes) override;
    ReadResult ReadAllIn() override;
    bool ErrIsTerminal() const override;

private:
    Platform::ClosedStandardStreams closedAtStart_;
};

} // namespace Cli
