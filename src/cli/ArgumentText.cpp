// SPDX-License-Identifier: MIT
#include "cli/ArgumentText.h"

#include <algorithm>

namespace Cli {
namespace {

// A pasted page of text would otherwise fill the whole message.
constexpr qsizetype QuotedLength = 40;

QString OnOneLine(QString text)
{
    for (QChar& unit : text) {
        if (unit.category() == QChar::Other_Control)
            unit = u'?';
    }
    return text;
}

} // namespace

QString QuotedArgument(const QString& text)
{
    // A cut between the halves of a surrogate pair would leave half a character.
    qsizetype kept = std::min(text.size(), QuotedLength);
    if (kept < text.size() && kept > 0 && text[kept - 1].isHighSurrogate())
        --kept;
    QString shown = OnOneLine(text.left(kept));
    if (text.size() > QuotedLength)
        shown += QStringLiteral("...");
    return u'\'' + shown + u'\'';
}

QString QuotedPath(const QString& path) { return u'\'' + OnOneLine(path) + u'\''; }

QString MessagePrefix(const QString& command)
{
    return command.isEmpty() ? QStringLiteral("vornak: ") : QStringLiteral("vornak %1: ").arg(command);
}

} // namespace Cli
