// SPDX-License-Identifier: MIT
#include "ui/RunWindow.h"

#include "commands/StartUp.h"
#include "platform/AnsiCodePage.h"
#include "platform/DisplayCheck.h"
#include "platform/DisplayOpening.h"
#include "platform/FontConfigurationAhead.h"
#include "platform/ProcessRandomSource.h"
#include "platform/ProgramVersion.h"
#include "platform/SessionBus.h"
#include "platform/UncaughtFailure.h"
#include "save/RemoveOnSignals.h"
#include "ui/AfterFirstFrame.h"
#include "ui/StartUpBoxes.h"
#include "ui/Translations.h"
#include "ui/Vornak.h"
#include "ui/VornakIcon.h"

#include <QApplication>
#include <QCoreApplication>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>

namespace Gui {
namespace {

// When the window has the icon if its first frame has not been painted by then.
constexpr std::chrono::milliseconds IconAtTheLatest{1000};

// Whether the operating system's random source answers; when not, the warning goes to
// standard error in the user's language. Before any application object: no platform plugin
// and no font may start first, for without the source the C library ends the process inside
// them. Only the warning needs Qt Core's application object, for the translations, and has it
// only for as long as it is told.
bool RandomSourceReady(int argc, char* argv[])
{
    if (Platform::PrepareProcessRandomSource())
        return true;
    const QCoreApplication app(argc, argv);
    const InstalledTranslations translations = InstallTranslations(QLocale::system());
    StartUpBoxes startUpBoxes;
    Commands::TellRandomSourceMissing(startUpBoxes);
    return false;
}

// Whether the window has a display; when not, one line on standard error says so. A display
// named but not to be opened ends the program in OpenApplicationOnDisplay with that line too.
bool DisplaySet()
{
    if (Platform::DisplayNamed())
        return true;
    std::fputs(Platform::NoDisplayMessage, stderr);
    return false;
}

// Run from the event loop, which no exception may leave: a program built without its icon
// ends as it would have before the window showed, told in one line with status 1.
void SetProgramIcon()
{
    try {
        QApplication::setWindowIcon(VornakIcon());
    } catch (...) {
        Platform::TellUncaughtFailure(std::current_exception());
        QCoreApplication::exit(1);
    }
}

} // namespace

int RunWindow(int argc, char* argv[])
{
    if (!RandomSourceReady(argc, argv) || !DisplaySet())
        return 1;
    // Before QApplication, whose accessibility bridge asks for the session bus, and while the
    // process has one thread, as changing the environment needs.
    Platform::KeepSessionBusFromLaunching();

    std::unique_ptr<QApplication> app;
    {
        // The fonts' configuration, which the first text waits for, is read while the
        // application object connects to the display, and is there when this block ends.
        const Platform::FontConfigurationAhead fonts;
        app = Platform::OpenApplicationOnDisplay<QApplication>(argc, argv);
    }
    QApplication::setApplicationName(QString::fromLatin1(Platform::ProgramName));
    QApplication::setApplicationVersion(QString::fromLatin1(Platform::ProgramVersionText));
    QApplication::setDesktopFileName(QString::fromLatin1(Platform::ProgramAppId));
    // Before the first text is shown.
    const InstalledTranslations translations = InstallTranslations(QLocale::system());

    // The code page follows the locale the program started in, for the whole run.
    Platform::SystemAnsiCodePage();

    // A save cut short by the session's end or a fault must not leave a temporary file of passwords.
#ifndef Q_OS_WIN // Windows has neither these signals nor their handlers (save/ReplaceFile.h).
    Save::RemoveTemporaryFilesOnSignals({SIGTERM, SIGHUP});
    Save::RemoveTemporaryFilesOnFaults();
#endif
    // Its message boxes and its file dialog are its own, centred over it.
    Vornak window({}, WindowIcon::FromProgramLater);
    window.show();
    // The icon, the window's and its boxes', once the first frame is up: reading its renderings
    // and handing every size of it to the window system take longer than anything else the
    // frame does not need. Before any box can show, for none shows before the user acts.
    AfterFirstFrame(window, SetProgramIcon, IconAtTheLatest);
    return QApplication::exec();
}

} // namespace Gui
