// SPDX-License-Identifier: MIT
#include "cli/UserNames.h"

#include "cli/ArgumentText.h"

#include <QHash>
#include <QStringDecoder>

namespace Cli {
namespace {

// Splits the bytes into lines and checks them in order, stopping at the first bad one. A failure
// returns no names and a problem that LineProblem starts with the line's number, counted from 1,
// so a caller gets all the names or none. The lines are views into the caller's bytes, which must
// stay unchanged until the names are decoded.
constexpr QByteArrayView ByteOrderMark("\xEF\xBB\xBF");

QString LineProblem(qsizetype line, const QString& problem)
{
    return QStringLiteral("line %1: %2").arg(line).arg(problem);
}

} // namespace

UserNames ReadUserNames(const QByteArray& bytes, const RowLayoutInfo& layout)
{
    QByteArrayView rest(bytes);
    if (rest.startsWith(ByteOrderMark))
        rest = rest.sliced(ByteOrderMark.size());
    QList<QByteArrayView> lines;
    // Each pass takes the text before the next LF and skips that LF: "a\nb" and "a\nb\n" both give
    // two lines, while "a\n\nb" gives an empty second line, refused below. Empty input gives no
    // lines, hence no names and no problem.
    while (!rest.isEmpty()) {
        const qsizetype end = rest.indexOf('\n');
        lines << (end < 0 ? rest : rest.first(end));
        rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
    }

    UserNames result;
    QHash<QString, qsizetype> firstLine;
    const QString forbidden = QString::fromLatin1(layout.forbidden);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype number = i + 1;
        QByteArrayView line = lines[i];
        // Drops one CR only; a second one stays in the name and is refused as a control character.
        if (line.endsWith('\r'))
            line.chop(1);
        // Made anew for each line, so that hasError speaks of this line alone.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString name = decoder.decode(line);
        if (decoder.hasError())
            return {{}, LineProblem(number, QStringLiteral("not UTF-8; give one name a line in UTF-8"))};
        if (name.isEmpty())
            return {{}, LineProblem(number, QStringLiteral("an empty name; give one name a line"))};
        for (const QChar unit : name) {
            // Tested before the layout's separators, so a tab is reported as a control character
            // whatever the layout forbids.
            if (unit.category() == QChar::Other_Control)
                return {{},
                        LineProblem(number,
                                    QStringLiteral("the name %1 holds a control character").arg(QuotedArgument(name)))};
            if (forbidden.contains(unit))
                return {{},
                        LineProblem(number,
                                    QStringLiteral("the name %1 holds '%2', which --format %3 uses to "
                                                   "separate a name from its password")
                                        .arg(QuotedArgument(name), QString(unit), QLatin1String(layout.name)))};
        }
        // Names are compared exactly, so "bob" and "Bob" may both appear. The hash keeps the line
        // of the first use for the message.
        if (const auto earlier = firstLine.constFind(name); earlier != firstLine.constEnd())
            return {{},
                    LineProblem(number,
                                QStringLiteral("the name %1 is given again (first on line %2)")
                                    .arg(QuotedArgument(name))
                                    .arg(*earlier))};
        firstLine.insert(name, number);
        result.names << name;
    }
    return result;
}

} // namespace Cli
