// SPDX-License-Identifier: MIT
#include "cli/Refusal.h"

#include "cli/ArgumentText.h"
#include "cli/ExitStatus.h"

#include <QCommandLineOption>

namespace Cli {

int RefuseArgument(Streams& streams, const QString& command, const QString& problem)
{
    streams.WriteErr((MessagePrefix(command) + problem + u'\n').toLocal8Bit());
    return ExitBadArgument;
}

bool ParseOrRefuse(QCommandLineParser& parser, const QList<QCommandLineOption>& options, const QStringList& arguments,
                   Streams& streams, const QString& command)
{
    parser.addOptions(options);
    if (parser.parse(arguments))
        return true;
    QStringList accepted;
    for (const QCommandLineOption& option : options) {
        for (const QString& name : option.names())
            accepted << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    }
    // Qt's account names the option, such as "Unknown option 'x'."
    QString problem = parser.errorText();
    if (problem.endsWith(u'.'))
        problem.chop(1);
    if (!problem.isEmpty())
        problem[0] = problem[0].toLower();
    RefuseArgument(streams, command,
                   QStringLiteral("%1; the options are %2").arg(problem, accepted.join(QStringLiteral(", "))));
    return false;
}

} // namespace Cli
