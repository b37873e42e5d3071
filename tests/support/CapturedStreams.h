// SPDX-License-Identifier: MIT
// Standard streams held in memory for the command line: input given in advance, output and
// error recorded, and output that can stop taking bytes like a closed pipe or a full disk.
#pragma once

#include "cli/Streams.h"

#include <QByteArray>
#include <QString>

#include <limits>

namespace Testing {

class CapturedStreams final : public Cli::Streams {
public:
    QByteArray in;
    QByteArray out;
    QByteArray err;

    // After this many bytes of output, every write gives failWith.
    qsizetype outLimit = std::numeric_limits<qsizetype>::max();
    Cli::WriteResult failWith{Cli::WriteOutcome::ReaderGone, {}};
    int writesRefused = 0;
    bool errIsTerminal = false;

    Cli::WriteResult WriteOut(QByteArrayView bytes) override
    {
        if (out.size() + bytes.size() > outLimit) {
            ++writesRefused;
            out += bytes.first(outLimit - out.size());
            return failWith;
        }
        out += bytes;
        return {};
    }
    void WriteErr(QByteArrayView bytes) override { err += bytes; }
    Cli::ReadResult ReadAllIn() override { return {in, {}}; }
    bool ErrIsTerminal() const override { return errIsTerminal; }
};

} // namespace Testing
