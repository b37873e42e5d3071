// SPDX-License-Identifier: MIT
#include "save/SaveFileRules.h"

#include <QCoreApplication>

#include <stdexcept>

namespace Save {

// Turns filter text split by "|" into dialog filters, and a save choice into a path and a format.
// Filters keep the text's order, and SaveTargetFor looks up their position, counted from 1, in
// SaveFilterRules, so text and table must change together. Translation comes before splitting, as
// TranslatedFilterDescriptions returns the joined form that SaveFileFilters takes. A path without
// a filter index gets its format from its name alone.
QStringList SaveFileFilters(const QString& filterText)
{
    const QStringList parts = filterText.split(u'|');
    if (filterText.isEmpty() || parts.size() % 2 != 0)
        throw std::logic_error("SaveFileFilters: the filter text must alternate descriptions and patterns");

    QStringList filters;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString& description = parts[i];
        // Qt reads the patterns from the filter's last parentheses, separated by blanks.
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        if (description.isEmpty() || patterns.trimmed().isEmpty())
            throw std::logic_error("SaveFileFilters: a filter lacks its description or pattern");
        // "Text" with "*.a;*.b" becomes "Text (*.a *.b)"; a description already ending in "(*.a
        // *.b)" stays as it is.
        const QString shown = QStringLiteral("(%1)").arg(patterns);
        // The descriptions already show their patterns; repeating them would show them twice.
        filters << (description.endsWith(shown) ? description : QStringLiteral("%1 %2").arg(description, shown));
    }
    return filters;
}

QString TranslatedFilterDescriptions(const QString& filterText)
{
    QStringList parts = filterText.split(u'|');
    // Descriptions stand at the even positions; the patterns between them are stepped over.
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString translated = QCoreApplication::translate(SaveFileFilterContext, parts[i].toUtf8().constData());
        // A separator in a translation would shift every later filter's position.
        if (!translated.contains(u'|'))
            parts[i] = translated;
    }
    return parts.join(u'|');
}

QString AddExtensionIfAbsent(const QString& path, const QString& extension)
{
    return path.contains(extension, Qt::CaseSensitive) ? path : path + extension;
}

std::optional<SaveTarget> SaveTargetFor(const QString& chosenPath, int filterIndex)
{
    for (const SaveFilterRule& rule : SaveFilterRules) {
        if (rule.filterIndex != filterIndex)
            continue;
        const QString path = rule.extension ? AddExtensionIfAbsent(chosenPath, QString::fromLatin1(rule.extension))
                                            : chosenPath;
        return SaveTarget{path, rule.format};
    }
    return std::nullopt;
}

SaveTarget SaveTargetForPath(const QString& path) { return SaveTarget{path, SaveFormatForName(path.toUtf8())}; }

SaveFormat SaveFormatForName(QByteArrayView path)
{
    // Without a slash lastIndexOf gives -1, so the slice starts at 0 and keeps the whole path;
    // after a final slash the name is empty and counts as plain text.
    const QByteArrayView name = path.sliced(path.lastIndexOf('/') + 1);
    for (const SaveFilterRule& rule : SaveFilterRules) {
        if (rule.format == SaveFormat::Rtf && rule.extension && name.endsWith(rule.extension))
            return SaveFormat::Rtf;
    }
    return SaveFormat::PlainText;
}

} // namespace Save
