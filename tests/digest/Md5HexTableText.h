// SPDX-License-Identifier: MIT
// How a text is written in the recorded digest table (data/md5_hex_table.tsv): UTF-8, with
// every UTF-16 unit that could not stand there as itself written as \uXXXX (four hex digits).
// Escaped: surrogate halves (so that any unit sequence survives), controls, the tab that
// separates the columns, the backslash itself, the line and paragraph separators that some
// editors break lines at, and U+FFFE and U+FFFF.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

inline bool TableTextNeedsEscape(char16_t unit)
{
    return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F) || unit == u'\\' || unit == 0x2028 || unit == 0x2029
        || (unit >= 0xD800 && unit <= 0xDFFF) || unit >= 0xFFFE;
}

inline QByteArray EscapeTableText(const QString& text)
{
    QString escaped;
    for (const QChar unit : text) {
        if (TableTextNeedsEscape(unit.unicode()))
            escaped += QStringLiteral("\\u%1").arg(unit.unicode(), 4, 16, QLatin1Char('0'));
        else
            escaped += unit;
    }
    return escaped.toUtf8();
}

// The text back, or nothing for a malformed escape.
inline std::optional<QString> UnescapeTableText(const QByteArray& line)
{
    const QString escaped = QString::fromUtf8(line);
    QString text;
    text.reserve(escaped.size());
    for (qsizetype i = 0; i < escaped.size(); ++i) {
        if (escaped[i] != u'\\') {
            text += escaped[i];
            continue;
        }
        if (i + 5 >= escaped.size() || escaped[i + 1] != u'u')
            return std::nullopt;
        bool ok = false;
        const uint unit = escaped.mid(i + 2, 4).toUInt(&ok, 16);
        if (!ok)
            return std::nullopt;
        text += QChar(char16_t(unit));
        i += 5;
    }
    return text;
}
