// SPDX-License-Identifier: MIT
#include "ui/RunWindow.h"

#include "commands/StartUp.h"
#include "platform/AnsiCodePage.h"
#include "platform/DisplayCheck.h"
#include "platform/ProgramVersion.h"
#include "save/RemoveOnSignals.h"
#include "ui/QtMessageBoxes.h"
#include "ui/StartUpBoxes.h"
#include "ui/Translations.h"
#include "ui/Vornak.h"
#include "ui/VornakIcon.h"

#include <QApplication>

#include <csignal>
#include <cstdio>

namespace Gui {

int RunWindow(int argc, char* argv[])
{
    // Without a display Qt would abort; the window's path ends here with a line instead.
    if (!Platform::DisplayNamed()) {
        std::fputs(Platform::NoDisplayMessage, stderr);
        return 1;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(Platform::ProgramName));
    QApplication::setApplicationVersion(QString::fromLatin1(Platform::ProgramVersionText));
    QApplication::setDesktopFileName(QString::fromLatin1(Platform::ProgramAppId));
    QApplication::setWindowIcon(Gui::VornakIcon());
    // Before the first text is shown, the start-up's own message box included.
    const Gui::InstalledTranslations translations = Gui::InstallTranslations(QLocale::system());

    // The code page follows the locale the program started in, for the whole run.
    Platform::SystemAnsiCodePage();

    {
        // No window exists yet, so the box stands on its own.
        Gui::QtMessageBoxes screenBoxes;
        Gui::StartUpBoxes startUpBoxes(screenBoxes);
        // Without the operating system's random source no password would be safe: refuse to start.
        if (!Commands::PrepareToStart(startUpBoxes))
            return 1;
    }

    // A save cut short by the session's end or a fault must not leave a temporary file of passwords.
    Save::RemoveTemporaryFilesOnSignals({SIGTERM, SIGHUP});
    Save::RemoveTemporaryFilesOnFaults();
    // Its message boxes and its file dialog are its own, centred over it.
    Gui::Vornak window;
    window.show();
    return QApplication::exec();
}

} // namespace Gui
