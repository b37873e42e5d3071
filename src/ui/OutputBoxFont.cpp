// SPDX-License-Identifier: MIT
#include "ui/OutputBoxFont.h"

#include "save/RtfFont.h"

#include <QFontDatabase>

namespace Gui {

QString ChooseOutputFontFamily(const QStringList& installedFamilies)
{
    // Only a family that is really installed counts: fontconfig would otherwise hand a
    // substitute for "MS Sans Serif", most often a proportional one.
    for (const char* family : {Save::RtfFontFamily, OutputFallbackFamily}) {
        QString name = QString::fromLatin1(family);
        if (installedFamilies.contains(name, Qt::CaseInsensitive))
            return name;
    }
    return QString();
}

QFont MakeOutputFont()
{
    const QString family = ChooseOutputFontFamily(QFontDatabase::families());
    QFont font = family.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : QFont(family);
    if (family.isEmpty())
        font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(Save::RtfFontPointSize);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

} // namespace Gui
