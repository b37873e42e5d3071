// SPDX-License-Identifier: MIT
#include "cli/RowLayout.h"

#include <stdexcept>

namespace Cli {
namespace {

void AppendLines(QString& text, const std::vector<PasswordRow>& rows, const QList<HashFormat>& formats,
                 const QString& lineEnd)
{
    for (const PasswordRow& row : rows) {
        text += row.password;
        for (qsizetype i = 0; i < formats.size(); ++i) {
            text += QLatin1String("\t\t");
            // The window's digest column, as its Generate writes it.
            if (formats[i] == HashFormat::Md5)
                text += QLatin1String("MD5:[") + row.hashes[i] + u']';
            else
                text += row.hashes[i];
        }
        text += lineEnd;
    }
}

} // namespace

QString LaidOut(RowLayout layout, const std::vector<PasswordRow>& rows, const QList<HashFormat>& formats,
                const QString& lineEnd)
{
    QString text;
    switch (layout) {
    case RowLayout::Lines:
        AppendLines(text, rows, formats, lineEnd);
        return text;
    }
    throw std::logic_error("LaidOut: a layout outside the table");
}

} // namespace Cli
