// SPDX-License-Identifier: MIT
#include "cli/WriteOrReport.h"

#include "cli/ArgumentText.h"
#include "cli/ExitStatus.h"

namespace Cli {

// Turns the outcome of one write into an exit status. ReaderGone and Failed both leave the switch
// for ExitOutputFailed, but only Failed first sends a line to the error stream, in the local 8-bit
// encoding.
int WriteOrReport(Streams& streams, QByteArrayView bytes, const QString& command)
{
    const WriteResult result = streams.WriteOut(bytes);
    switch (result.outcome) {
    case WriteOutcome::Written:
        return ExitDone;
    case WriteOutcome::ReaderGone:
        break;
    case WriteOutcome::Failed:
        streams.WriteErr(
            (MessagePrefix(command) + QStringLiteral("cannot write to standard output: ") + result.reason + u'\n')
                .toLocal8Bit());
        break;
    }
    return ExitOutputFailed;
}

} // namespace Cli
