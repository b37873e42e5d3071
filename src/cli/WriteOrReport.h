// SPDX-License-Identifier: MIT
// Writing to standard output with the command line's rules for its failures.
#pragma once

#include "cli/Streams.h"

#include <QByteArrayView>
#include <QString>

namespace Cli {

// ExitDone when every byte went. ExitOutputFailed otherwise: quietly when the reader went
// away (as in "vornak generate | head"), with one line naming the reason on any other failure.
int WriteOrReport(Streams& streams, QByteArrayView bytes, const QString& command);

} // namespace Cli
