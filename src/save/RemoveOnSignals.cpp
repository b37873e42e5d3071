// SPDX-License-Identifier: MIT
#include "save/RemoveOnSignals.h"

#include "save/PendingTemporaryFile.h"

#include <cerrno>
#include <csignal>
#include <system_error>

namespace Save {

namespace {

// Only async-signal-safe steps. SA_RESETHAND has put the default action back already, and
// the signal raised here stays blocked until the handler returns, then ends the process.
void RemoveAndEnd(int signal)
{
    const int savedErrno = errno;
    RemovePendingTemporaryFiles();
    ::raise(signal);
    errno = savedErrno;
}

} // namespace

void RemoveTemporaryFilesOnSignals(std::initializer_list<int> signalNumbers)
{
    for (const int signal : signalNumbers) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) != 0)
            throw std::system_error(errno, std::generic_category(), "sigaction");
        if ((current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL)
            continue;
        struct sigaction removing {};
        removing.sa_handler = RemoveAndEnd;
        sigemptyset(&removing.sa_mask);
        removing.sa_flags = SA_RESETHAND;
        if (::sigaction(signal, &removing, nullptr) != 0)
            throw std::system_error(errno, std::generic_category(), "sigaction");
    }
}

void RemoveTemporaryFilesOnFaults()
{
    RemoveTemporaryFilesOnSignals({SIGABRT, SIGTRAP, SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGSYS, SIGXCPU});
}

} // namespace Save
