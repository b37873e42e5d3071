// SPDX-License-Identifier: MIT
#include "cli/RunCommandLineProcess.h"

#include "cli/CommandLine.h"
#include "cli/ExitStatus.h"
#include "cli/ProcessStreams.h"
#include "commands/PasswordMaker.h"
#include "platform/AnsiCodePage.h"
#include "platform/ProcessRandomSource.h"
#include "platform/ProgramVersion.h"

#include <QCoreApplication>

#include <csignal>

namespace Cli {

int RunCommandLineProcess(int argc, char* argv[])
{
    // A reader that stops early, as head does, must end the run quietly through EPIPE
    // instead of a signal that kills the process halfway through a write.
    std::signal(SIGPIPE, SIG_IGN);

    // Core only: no platform plugin is loaded and no display is needed.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QString::fromLatin1(Platform::ProgramName));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(Platform::ProgramVersionText));

    // The code page follows the locale the program started in, for the whole run.
    Platform::SystemAnsiCodePage();

    ProcessStreams streams;
    // Without the operating system's random source no password would be safe.
    if (!Platform::PrepareProcessRandomSource()) {
        streams.WriteErr("vornak: the operating system's random source is not available, so no password can be "
                         "made safely\n");
        return ExitOutputFailed;
    }
    return RunCommandLine(QCoreApplication::arguments(), streams, Commands::SystemPasswordMaker());
}

} // namespace Cli
