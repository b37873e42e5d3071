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
    // An unknown option is named as the user wrote it, so quoted as every argument is: on one
    // line, cut short. Qt's own account quotes it raw, a line break included.
    QString problem;
    if (const QStringList unknown = parser.unknownOptionNames(); !unknown.isEmpty()) {
        QStringList quoted;
        for (const QString& name : unknown)
            quoted << QuotedArgument(name);
        problem = (unknown.size() == 1 ? QStringLiteral("unknown option %1") : QStringLiteral("unknown options %1"))
                      .arg(quoted.join(QStringLiteral(", ")));
    } else {
        // Qt's account names an option of the table, such as "Missing value after '--count'."
        problem = parser.errorText();
        if (problem.endsWith(u'.'))
            problem.chop(1);
        if (!problem.isEmpty())
            problem[0] = problem[0].toLower();
    }
    RefuseArgument(streams, command,
                   QStringLiteral("%1; the options are %2").arg(problem, accepted.join(QStringLiteral(", "))));
    return false;
}

} // namespace Cli
