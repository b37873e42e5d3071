// SPDX-License-Identifier: MIT
// Ctrl+C on Windows: a console control handler instead of signals. Ctrl+C counts as SIGINT
// and Ctrl+Break as SIGTERM, so that a run stopped by either ends with the status a POSIX
// system gives (128 + the number). Closing the console, logging off and shutting down are
// left to the system's default, which ends the process: their handler could not hold it.
#include "platform/InterruptRequest.h"

#include <windows.h>

#include <atomic>
#include <csignal>

namespace Platform {
namespace {

// The first event's signal number, 0 before one; the handler runs on a thread of its own.
std::atomic<int> requested{0};

BOOL WINAPI OnControl(DWORD event)
{
    int signal = 0;
    if (event == CTRL_C_EVENT)
        signal = SIGINT;
    else if (event == CTRL_BREAK_EVENT)
        signal = SIGTERM;
    else
        return FALSE;
    int none = 0;
    requested.compare_exchange_strong(none, signal);
    return TRUE;
}

} // namespace

InterruptWatch::InterruptWatch()
{
    requested.store(0);
    ::SetConsoleCtrlHandler(OnControl, TRUE);
}

InterruptWatch::~InterruptWatch() { ::SetConsoleCtrlHandler(OnControl, FALSE); }

bool InterruptWatch::Requested() { return requested.load() != 0; }

int InterruptWatch::Signal() { return requested.load(); }

} // namespace Platform
