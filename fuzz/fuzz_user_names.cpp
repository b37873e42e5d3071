// SPDX-License-Identifier: MIT
// The names of --users from any bytes, for each layout: either every line a name that the
// layout can carry (not empty, given once, no control character and no separator of the
// layout), or a refusal that names a line of the input. The names accepted, laid out as
// JSON lines with any password, read back through Qt's JSON reader as they were.
#include "FuzzCheck.h"
#include "cli/RowLayout.h"
#include "cli/UserNames.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QList<Cli::RowLayoutInfo>& layouts = Cli::RowLayouts();
    const Cli::RowLayoutInfo& layout = layouts[data[0] % layouts.size()];
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const auto where = [&] { return QString::fromLatin1(layout.name) + u": "_qs + QString::fromLatin1(bytes.toHex()); };

    const Cli::UserNames users = Cli::ReadUserNames(bytes, layout);
    // Lines after a byte-order mark; a last line break ends a line, it begins none.
    const QByteArray text = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    const qsizetype lines = text.count('\n') + (text.endsWith('\n') || text.isEmpty() ? 0 : 1);
    if (!users.problem.isEmpty()) {
        const QRegularExpressionMatch match = QRegularExpression(u"^line (\\d+): "_qs).match(users.problem);
        FuzzRequire(match.hasMatch(), "a refusal names its line", where);
        const qsizetype line = match.captured(1).toLongLong();
        FuzzRequire(line >= 1 && line <= lines, "the line named is in the input", where);
        FuzzRequire(users.names.isEmpty(), "a refusal returns no names", where);
        return 0;
    }

    const QString forbidden = QString::fromLatin1(layout.forbidden);
    QSet<QString> seen;
    for (const QString& name : users.names) {
        FuzzRequire(!name.isEmpty(), "no name is empty", where);
        FuzzRequire(!seen.contains(name), "no name is given twice", where);
        seen.insert(name);
        for (const QChar c : name) {
            FuzzRequire(c.category() != QChar::Other_Control, "no name holds a control character", where);
            FuzzRequire(!forbidden.contains(c), "no name holds the layout's separator", where);
        }
        FuzzRequire(bytes.contains(name.toUtf8()), "each name is the input's own bytes", where);
    }
    FuzzRequire(users.names.size() == lines, "one name per line", where);

    std::vector<Cli::PasswordRow> rows;
    for (const QString& name : users.names) {
        // A password with what JSON must escape: a quote, a backslash, a control character.
        rows.push_back({name, u"\"\\\u0001"_qs + name, {}});
    }
    const QString jsonl = Cli::LaidOut(Cli::RowLayout::Jsonl, rows, {}, true, true, u"\n"_qs);
    const QStringList objects = jsonl.split(u'\n', Qt::SkipEmptyParts);
    FuzzRequire(objects.size() == qsizetype(rows.size()), "one JSON object per name", where);
    for (qsizetype i = 0; i < objects.size(); ++i) {
        QJsonParseError error{};
        const QJsonObject object = QJsonDocument::fromJson(objects[i].toUtf8(), &error).object();
        FuzzRequire(error.error == QJsonParseError::NoError, "each line is JSON", where);
        FuzzRequire(object.value(u"name"_qs).toString() == rows[std::size_t(i)].name
                        && object.value(u"password"_qs).toString() == rows[std::size_t(i)].password,
                    "the JSON holds the name and password", where);
    }
    return 0;
}
