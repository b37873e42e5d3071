// SPDX-License-Identifier: MIT
#include "cli/HelpLayout.h"

#include <algorithm>

namespace Cli {
namespace {

// Lays out help as plain text, with option synopses on the left and wrapped descriptions beside
// them. OptionList measures every synopsis before it writes a line, since the widest one sets both
// the column and the width left for the descriptions.
constexpr qsizetype Margin = 2;
constexpr qsizetype Gap = 3;

} // namespace

QString OptionSynopsis(const QCommandLineOption& option)
{
    QStringList names;
    for (const QString& name : option.names())
        names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    QString synopsis = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty())
        synopsis += u' ' + option.valueName();
    return synopsis;
}

QStringList WrappedLines(const QString& text, qsizetype width)
{
    QStringList lines;
    QString line;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        // The 1 counts the joining blank. The test for an empty line keeps an overlong first word
        // from leaving an empty line before it.
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            lines << line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    // Added even when empty, so an option without a description still gets its line.
    lines << line;
    return lines;
}

QString Wrapped(const QString& text) { return WrappedLines(text, HelpWidth).join(u'\n') + u'\n'; }

QString OptionList(const QList<QCommandLineOption>& options)
{
    qsizetype widest = 0;
    for (const QCommandLineOption& option : options)
        widest = std::max(widest, OptionSynopsis(option).size());
    // With "-h, --help" as the widest, 2 + 10 + 3 puts the descriptions at column 15 and leaves
    // them 65 characters.
    const qsizetype column = Margin + widest + Gap;
    QString list;
    for (const QCommandLineOption& option : options) {
        QString head = QString(Margin, u' ') + OptionSynopsis(option);
        for (const QString& line : WrappedLines(option.description(), HelpWidth - column)) {
            list += head.leftJustified(column) + line + u'\n';
            // An empty head is padded to blanks alone, which indents the lines that follow the
            // first.
            head.clear();
        }
    }
    return list;
}

} // namespace Cli
