// SPDX-License-Identifier: MIT
#include "ui/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace Gui {
namespace {

std::unique_ptr<QTranslator> LoadAndInstall(const QLocale& locale, const QString& name, const QString& folder)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(locale, name, QStringLiteral("_"), folder) || translator->isEmpty())
        return nullptr;
    QCoreApplication::installTranslator(translator.get());
    return translator;
}

} // namespace

InstalledTranslations InstallTranslations(const QLocale& locale)
{
    InstalledTranslations installed;
    // As with gettext, LANG=C means English even where LANGUAGE names other languages; Qt
    // would otherwise take its list of languages from LANGUAGE.
    if (locale.language() == QLocale::C)
        return installed;
    installed.program = LoadAndInstall(locale, QStringLiteral("vornak"), QString::fromLatin1(TranslationsFolder));
    if (installed.program)
        installed.qt = LoadAndInstall(locale, QStringLiteral("qtbase"),
                                      QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return installed;
}

} // namespace Gui
