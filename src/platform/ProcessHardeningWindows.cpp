// SPDX-License-Identifier: MIT
// The start-up settings on Windows. A crash writes no dump that could carry passwords away,
// as far as a process can see to that without administrator rights: the system's crash
// reporter never sees an exception that nothing handles, and what it is still shown (a
// fail-fast exception, which skips every handler) it collects without the heap. Settings an
// administrator makes machine-wide (LocalDumps for fail-fast exceptions, a debugger named
// in AeDebug for them) are beyond the process.
#include "platform/ProcessHardening.h"

#include <windows.h>

#include <system_error>

// From werapi.h, which MinGW-w64 ships incomplete: kernel32's call and the flag that keeps
// the heap out of every report of this process.
extern "C" HRESULT WINAPI WerSetFlags(DWORD flags);

namespace Platform {

namespace {

constexpr DWORD WerFaultReportingFlagNoHeap = 1;

void Require(bool done, const char* what)
{
    if (!done)
        throw std::system_error(int(::GetLastError()), std::system_category(), what);
}

// Ends the process at once with the exception's code, as a crash would, before the
// system's default handler starts Windows Error Reporting or a just-in-time debugger.
LONG WINAPI EndAtOnce(EXCEPTION_POINTERS* exception)
{
    ::TerminateProcess(::GetCurrentProcess(), UINT(exception->ExceptionRecord->ExceptionCode));
    return EXCEPTION_CONTINUE_SEARCH;
}

} // namespace

void HardenProcess()
{
    // No error dialog: a crash or a missing drive ends or fails at once instead of leaving
    // the process waiting, readable, behind a window that offers to debug it.
    ::SetErrorMode(::GetErrorMode() | SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    ::SetUnhandledExceptionFilter(EndAtOnce);
    const HRESULT reporting = ::WerSetFlags(WerFaultReportingFlagNoHeap);
    if (FAILED(reporting))
        throw std::system_error(int(reporting), std::system_category(), "WerSetFlags");
    // A corrupted heap ends the process rather than letting it run on.
    Require(::HeapSetInformation(nullptr, HeapEnableTerminationOnCorruption, nullptr, 0) != FALSE,
            "HeapSetInformation");
    // No DLL is loaded from the current folder, where anyone could have put one.
    Require(::SetDllDirectoryW(L"") != FALSE, "SetDllDirectoryW");
}

} // namespace Platform
