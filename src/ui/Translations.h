// SPDX-License-Identifier: MIT
// The translators for the user's language: the program's own texts and Qt's standard ones.
#pragma once

#include <QLocale>
#include <QTranslator>

#include <memory>

namespace Gui {

// Where the program's compiled translations lie: embedded, vornak_<language>.qm.
inline constexpr const char* TranslationsFolder = ":/vornak/translations";

// The translators installed for one language; they are removed again when this goes.
struct InstalledTranslations {
    std::unique_ptr<QTranslator> program; // nullptr: the program speaks English here
    std::unique_ptr<QTranslator> qt;      // Qt's own buttons and dialogs; nullptr if not installed
};

// Installs the program's translation for the locale's language into the running application.
// English is the source language and needs none; the C locale stays English. Qt's own
// translation (Yes, No, Cancel, the file dialog) is installed only beside one of the
// program's, so that the window speaks one language.
InstalledTranslations InstallTranslations(const QLocale& locale);

} // namespace Gui
