#include "cli/ArgumentText.h"

namespace Cli {
namespace {

// A pasted page of text would otherwise fill the whole message.
constexpr qsizetype QuotedLength = 40;

} // namespace

QString QuotedArgument(const QString& text)
{
    QString shown = text.left(QuotedLength);
    for (QChar& unit : shown) {
        if (unit.category() == QChar::Other_Control)
            unit = u'?';
    }
    if (text.size() > QuotedLength)
        shown += QStringLiteral("...");
    return u'\'' + shown + u'\'';
}

QString MessagePrefix(const QString& command)
{
    return command.isEmpty() ? QStringLiteral("vornak: ") : QStringLiteral("vornak %1: ").arg(command);
}

} // namespace Cli
