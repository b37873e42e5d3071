// SPDX-License-Identifier: MIT
// The process's standard input, output and error, written without buffering of our own.
#pragma once

#include "cli/Streams.h"

namespace Cli {

// Needs SIGPIPE ignored, so that a closed pipe is reported as EPIPE instead of ending the
// process; RunCommandLineProcess does that.
class ProcessStreams final : public Streams {
public:
    WriteResult WriteOut(QByteArrayView bytes) override;
    void WriteErr(QByteArrayView bytes) override;
    ReadResult ReadAllIn() override;
    bool ErrIsTerminal() const override;
};

} // namespace Cli
