// SPDX-License-Identifier: MIT
#include "cli/RowLayout.h"

#include <stdexcept>

namespace Cli {
namespace {

// Turns rows of passwords, names and hashes into the text of one output layout. LaidOut picks the
// layout and passes the rows to a helper that appends to a single string. The separated layouts
// and the JSON lines share Titles and Fields, which must list their columns in the same order,
// while the plain lines and the colon pairs read the rows directly. The layout table is the one
// source for finding a layout by name, listing the names and looking up a layout's facts.
constexpr QLatin1StringView CsvLineEnd("\r\n");

QString CsvField(const QString& field)
{
    // RFC 4180: a field with a comma, a quote or a line break is quoted, its quotes doubled.
    if (!field.contains(u',') && !field.contains(u'"') && !field.contains(u'\r') && !field.contains(u'\n'))
        return field;
    QString quoted = field;
    // The inner quotes are doubled before the outer pair is added, or that pair would be doubled
    // too: a"b becomes "a""b".
    quoted.replace(u'"', QLatin1String("\"\""));
    return u'"' + quoted + u'"';
}

// A byte-order mark, escaped too: Qt's reader drops one that begins a string's raw text.
constexpr char16_t ByteOrderMark = 0xFEFF;

QString JsonString(const QString& text)
{
    QString out(u'"');
    for (const QChar unit : text) {
        if (unit == u'"' || unit == u'\\')
            out += u'\\' + QString(unit);
        else if (unit.unicode() < 0x20 || unit.unicode() == ByteOrderMark)
            out += QStringLiteral("\\u%1").arg(unit.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += unit;
    }
    return out + u'"';
}

// The titles of the columns: name (with names), password, then each hash's name.
QStringList Titles(const QList<HashFormat>& formats, bool withNames)
{
    QStringList titles;
    if (withNames)
        titles << QStringLiteral("name");
    titles << QStringLiteral("password");
    for (const HashFormat format : formats)
        titles << QLatin1String(InfoOf(format).name);
    return titles;
}

// The values in the order of Titles. The two lists match in length only when the row holds one
// hash for each format, so rows must be hashed before they are laid out.
QStringList Fields(const PasswordRow& row, bool withNames)
{
    QStringList fields;
    if (withNames)
        fields << row.name;
    return fields << row.password << row.hashes;
}

void AppendLines(QString& text, std::span<const PasswordRow> rows, const QList<HashFormat>& formats,
                 const QString& lineEnd)
{
    for (const PasswordRow& row : rows) {
        text += row.password;
        // The count comes from formats, not from the row, so a row with fewer hashes would be read
        // past its end.
        for (qsizetype i = 0; i < formats.size(); ++i) {
            text += QLatin1String("\t\t");
            // The window's digest column, as its Generate writes it.
            if (formats[i] == HashFormat::Md5) {
                text += QLatin1String("MD5:[");
                text += row.hashes[i];
                text += u']';
            } else {
                text += row.hashes[i];
            }
        }
        text += lineEnd;
    }
}

struct Separated {
    QChar separator;
    bool quoted; // CSV's quoting; TSV has none, and its fields hold no tab or line break
};

void AppendSeparated(QString& text, std::span<const PasswordRow> rows, const QStringList& titles, bool withNames,
                     bool withHeader, Separated style, const QString& lineEnd)
{
    // Writes titles and rows alike, so a title is quoted by the same rule as a value. The
    // separator goes before each field but the first, which leaves none at the line's end.
    const auto line = [&](const QStringList& fields) {
        for (qsizetype i = 0; i < fields.size(); ++i) {
            if (i > 0)
                text += style.separator;
            text += style.quoted ? CsvField(fields[i]) : fields[i];
        }
        text += lineEnd;
    };
    if (withHeader)
        line(titles);
    for (const PasswordRow& row : rows)
        line(Fields(row, withNames));
}

void AppendJsonl(QString& text, std::span<const PasswordRow> rows, const QStringList& titles, bool withNames,
                 const QString& lineEnd)
{
    for (const PasswordRow& row : rows) {
        const QStringList fields = Fields(row, withNames);
        text += u'{';
        for (qsizetype i = 0; i < fields.size(); ++i) {
            if (i > 0)
                text += u',';
            // Title and value are paired by position. Each value is written as a string, and each
            // row is an object complete in itself.
            text += JsonString(titles[i]) + u':' + JsonString(fields[i]);
        }
        text += u'}' + lineEnd;
    }
}

// name:secret, the secret being the one hash when there is one, else the password.
void AppendColonPairs(QString& text, std::span<const PasswordRow> rows, const QString& lineEnd)
{
    // Only the first hash is used, and nothing is quoted or escaped: a row named ann with password
    // x1 and no hashes gives ann:x1.
    for (const PasswordRow& row : rows)
        text += row.name + u':' + (row.hashes.isEmpty() ? row.password : row.hashes.front()) + lineEnd;
}

} // namespace

const QList<RowLayoutInfo>& RowLayouts()
{
    // Built on the first call and kept until the program ends, so references to its entries stay
    // valid. The order here is the order in which RowLayoutNames lists them.
    static const QList<RowLayoutInfo> layouts{
        {RowLayout::Lines, "lines", false, false, ""},      {RowLayout::Tsv, "tsv", true, false, ""},
        {RowLayout::Csv, "csv", true, false, ""},           {RowLayout::Jsonl, "jsonl", true, false, ""},
        {RowLayout::Chpasswd, "chpasswd", true, true, ":"}, {RowLayout::Htpasswd, "htpasswd", true, true, ":"},
    };
    return layouts;
}

const RowLayoutInfo& InfoOf(RowLayout layout)
{
    for (const RowLayoutInfo& info : RowLayouts()) {
        if (info.layout == layout)
            return info;
    }
    throw std::logic_error("InfoOf: a layout outside the table");
}

// The name must match exactly, case included: csv is found, CSV is not. An unknown name is an
// ordinary result here, while InfoOf throws for a layout it can't find.
std::optional<RowLayout> FindRowLayout(const QString& name)
{
    for (const RowLayoutInfo& info : RowLayouts()) {
        if (name == QLatin1String(info.name))
            return info.layout;
    }
    return std::nullopt;
}

QStringList RowLayoutNames()
{
    QStringList names;
    for (const RowLayoutInfo& info : RowLayouts())
        names << QLatin1String(info.name);
    return names;
}

bool IsCryptFormat(HashFormat format) { return InfoOf(format).cryptPrefix != nullptr; }

// The header is written only for the two separated layouts, and withNames has no effect on the
// plain lines or the colon pairs. No rows give an empty text, or just the header where one is
// asked for.
QString LaidOut(RowLayout layout, std::span<const PasswordRow> rows, const QList<HashFormat>& formats, bool withNames,
                bool withHeader, const QString& lineEnd)
{
    QString text;
    switch (layout) {
    case RowLayout::Lines:
        AppendLines(text, rows, formats, lineEnd);
        return text;
    case RowLayout::Tsv:
        AppendSeparated(text, rows, Titles(formats, withNames), withNames, withHeader, {u'\t', false}, lineEnd);
        return text;
    case RowLayout::Csv:
        // The caller's lineEnd is passed over here: CSV lines end in CRLF on every platform.
        AppendSeparated(text, rows, Titles(formats, withNames), withNames, withHeader, {u',', true}, CsvLineEnd);
        return text;
    case RowLayout::Jsonl:
        AppendJsonl(text, rows, Titles(formats, withNames), withNames, lineEnd);
        return text;
    case RowLayout::Chpasswd:
    case RowLayout::Htpasswd:
        AppendColonPairs(text, rows, lineEnd);
        return text;
    }
    // Reached only by a value outside the enumeration's cases, since each case above returns.
    throw std::logic_error("LaidOut: a layout outside the table");
}

} // namespace Cli
