// SPDX-License-Identifier: MIT
// vornak-window: the window of the password generator as a program of its own, which `vornak`
// becomes when it is given no argument.
#include "platform/ProcessHardening.h"
#include "platform/StandardStreams.h"
#include "platform/UncaughtFailure.h"
#include "ui/RunWindow.h"

#include <exception>

int main(int argc, char* argv[])
{
    // The boundary of the whole run; the window's handlers have their own, inside. What comes
    // this far is told in one line, and the status is 1, not an abort.
    try {
        // A standard stream closed by the caller gets /dev/null before any descriptor is opened.
        Platform::FillClosedStandardStreams();
        // Again, though `vornak` did it: the kernel makes a process dumpable anew at exec, and
        // this program can be started on its own.
        Platform::HardenProcess();
        return Gui::RunWindow(argc, argv);
    } catch (...) {
        Platform::TellUncaughtFailure(std::current_exception());
    }
    return 1;
}
