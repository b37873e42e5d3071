// Vornak: a desktop password generator.
#include "cli/RunCommandLineProcess.h"
#include "commands/StartUp.h"
#include "platform/AnsiCodePage.h"
#include "platform/ProgramVersion.h"
#include "ui/QtMessageBoxes.h"
#include "ui/SaveFileDialog.h"
#include "ui/Vornak.h"
#include "ui/VornakIcon.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // Any argument asks for the command line, which needs no window and no display.
    if (argc > 1)
        return Cli::RunCommandLineProcess(argc, argv);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(Platform::ProgramName));
    QApplication::setApplicationVersion(QString::fromLatin1(Platform::ProgramVersionText));
    QApplication::setDesktopFileName(QString::fromLatin1(Platform::ProgramAppId));
    QApplication::setWindowIcon(Gui::VornakIcon());

    // The code page follows the locale the program started in, for the whole run.
    Platform::SystemAnsiCodePage();

    Gui::QtMessageBoxes boxes;
    // Without the operating system's random source no password would be safe: refuse to start.
    if (!Commands::PrepareToStart(boxes))
        return 1;

    Gui::SaveFileDialog saveDialog;
    Gui::Vornak window(boxes, saveDialog);
    window.show();
    return QApplication::exec();
}
