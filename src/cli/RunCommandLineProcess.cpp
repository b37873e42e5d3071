// SPDX-License-Identifier: MIT
#include "cli/RunCommandLineProcess.h"

#include "cli/ArgumentText.h"
#include "cli/CommandLine.h"
#include "cli/ExitStatus.h"
#include "cli/ProcessStreams.h"
#include "commands/RunGuarded.h"
#include "platform/AnsiCodePage.h"
#include "platform/ProcessRandomSource.h"
#include "platform/ProgramVersion.h"
#include "platform/StandardStreams.h"

#include <QCoreApplication>

#include <csignal>
#include <exception>

namespace Cli {

namespace {

void ReportFailure(Streams& streams, const QString& reason)
{
    QString line = MessagePrefix(QString()) + reason;
    // One line, whatever the reason holds.
    line.replace(u'\r', u' ').replace(u'\n', u' ');
    streams.WriteErr((line + u'\n').toLocal8Bit());
}

} // namespace

int RunCommandLineGuarded(const QStringList& arguments, Streams& streams, const Commands::PasswordMaker& makePassword)
{
    try {
        return RunCommandLine(arguments, streams, makePassword);
    } catch (...) {
        const QString reason = Commands::FailureReason(std::current_exception());
        ReportFailure(streams, reason.isEmpty() ? QStringLiteral("an unknown error ended the run") : reason);
    }
    return ExitRunFailed;
}

int RunCommandLineProcess(int argc, char* argv[])
{
    // A reader that stops early, as head does, must end the run quietly through EPIPE
    // instead of a signal that kills the process halfway through a write.
#ifndef Q_OS_WIN // Windows has no SIGPIPE: a write to a closed pipe just fails.
    std::signal(SIGPIPE, SIG_IGN);
#endif

    // Core only: no platform plugin is loaded and no display is needed.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QString::fromLatin1(Platform::ProgramName));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(Platform::ProgramVersionText));

    // The code page follows the locale the program started in, for the whole run.
    Platform::SystemAnsiCodePage();

    // A standard stream closed at start-up holds /dev/null now; it still fails as a closed one.
    ProcessStreams streams(Platform::StandardStreamsClosedAtStart());
    // Without the operating system's random source no password would be safe.
    if (!Platform::PrepareProcessRandomSource()) {
        ReportFailure(streams, QString::fromLatin1(Platform::RandomSourceUnavailableText));
        return ExitRunFailed;
    }
    return RunCommandLineGuarded(QCoreApplication::arguments(), streams, Commands::SystemPasswordMaker());
}

} // namespace Cli
