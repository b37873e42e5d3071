// SPDX-License-Identifier: MIT
// Vornak: a desktop password generator. This program is the command line, on Qt Core alone;
// without an argument it becomes the window's own program, which loads the window system.
#include "cli/RunCommandLineProcess.h"
#include "platform/ProcessHardening.h"
#include "platform/StandardStreams.h"
#include "platform/UncaughtFailure.h"
#include "platform/WindowProgram.h"

#include <exception>

int main(int argc, char* argv[])
{
    // The boundary of the whole run; the command line has its own, inside. What comes this far
    // is told in one line, and the status is 1, not an abort.
    try {
        // Before any descriptor is opened: a standard stream closed by the caller gets
        // /dev/null, so that none of the program's own files takes its number.
        Platform::FillClosedStandardStreams();
        // No core file, no end by SIGXFSZ: before any password exists, on either path.
        // Refused, the program does not run.
        Platform::HardenProcess();
        // Any argument asks for the command line, which needs no window and no display.
        if (argc > 1)
            return Cli::RunCommandLineProcess(argc, argv);
        Platform::StartWindowProgram(argv);
    } catch (...) {
        Platform::TellUncaughtFailure(std::current_exception());
    }
    return 1;
}
