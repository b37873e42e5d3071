// SPDX-License-Identifier: MIT
#include "platform/ProcessHardening.h"

#include <sys/prctl.h>
#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <string>
#include <system_error>

namespace Platform {

namespace {

void Require(bool done, const char* call)
{
    if (done)
        return;
    const int error = errno;
    throw std::system_error(error, std::generic_category(),
                            std::string("the program does not run without its protection of passwords; the system "
                                        "refused ")
                                + call);
}

} // namespace

void HardenProcess()
{
    // The hard limit too, so that nothing later in the process can raise it again.
    const rlimit noCore{0, 0};
    Require(::setrlimit(RLIMIT_CORE, &noCore) == 0, "setrlimit(RLIMIT_CORE)");
    Require(::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0, "prctl(PR_SET_DUMPABLE)");

    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    Require(::sigaction(SIGXFSZ, &ignore, nullptr) == 0, "sigaction(SIGXFSZ)");
}

} // namespace Platform
