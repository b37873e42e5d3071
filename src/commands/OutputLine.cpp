// SPDX-License-Identifier: MIT
#include "commands/OutputLine.h"

#include "digest/Md5Hex.h"

namespace Commands {

void AppendOutputLine(QString& text, const QString& password, bool withDigest)
{
    text += password;
    if (withDigest) {
        text += QLatin1String("\t\tMD5:[");
        text += MD5_core::Md5Hex(password);
        text += QLatin1Char(']');
    }
    text += QLatin1String("\r\n");
}

QString FormatOutputLine(const QString& password, bool withDigest)
{
    QString line;
    AppendOutputLine(line, password, withDigest);
    return line;
}

} // namespace Commands
