// SPDX-License-Identifier: MIT
// Starting the window from the console program on Windows, which has no exec: vornak.exe
// beside vornak-cli.exe is started with the same arguments as a process of its own, and
// this one ends at once with status 0, as the console is not the window's.
#include "platform/ProgramInfo.h"
#include "platform/WindowProgram.h"
#include "platform/WindowProgramPlace.h"

#include <QDir>
#include <QString>

#include <windows.h>

#include <string>
#include <system_error>

namespace Platform {

void StartWindowProgram(char* /*argv*/[])
{
    const QString program = QDir::toNativeSeparators(QDir::cleanPath(
        ProgramFolder() + u'/' + QString::fromUtf8(WindowProgramFromProgramFolder) + QStringLiteral(".exe")));
    const std::wstring path = program.toStdWString();
    // The command line as the system gave it, so that every argument reaches the window as typed.
    std::wstring commandLine = ::GetCommandLineW();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!::CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &started)) {
        throw std::system_error(int(::GetLastError()), std::system_category(),
                                "the window's program " + program.toStdString() + " could not be started");
    }
    ::CloseHandle(started.hThread);
    ::CloseHandle(started.hProcess);
    ::ExitProcess(0);
}

} // namespace Platform
