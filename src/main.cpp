// Vornak: a desktop password generator.
#include "platform/AnsiCodePage.h"
#include "platform/ProgramVersion.h"
#include "ui/FileDialog.h"
#include "ui/MessageBoxes.h"
#include "ui/StartUp.h"
#include "ui/Vornak.h"
#include "ui/VornakIcon.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(Platform::ProgramName));
    QApplication::setApplicationVersion(QString::fromLatin1(Platform::ProgramVersionText));
    QApplication::setDesktopFileName(QString::fromLatin1(Platform::ProgramAppId));
    QApplication::setWindowIcon(Ui::VornakIcon());

    // The code page follows the locale the program started in, for the whole run.
    Platform::SystemAnsiCodePage();

    Ui::MessageBoxes& boxes = Ui::SystemMessageBoxes();
    // Without the operating system's random source no password would be safe: refuse to start.
    if (!Ui::PrepareToStart(boxes))
        return 1;

    const auto chooser = Ui::MakeCommonDialog();
    Ui::Vornak window(boxes, *chooser);
    window.show();
    return QApplication::exec();
}
