// SPDX-License-Identifier: MIT
#include "platform/InterruptRequest.h"

#include <signal.h>

#include <atomic>
#include <csignal>

namespace Platform {
namespace {

// Lock-free, so that the handler may set it: the first signal's number, 0 before one.
std::atomic<int> requested{0};
static_assert(std::atomic<int>::is_always_lock_free);

struct sigaction oldInterrupt {};
struct sigaction oldTerminate {};

extern "C" void OnSignal(int signal)
{
    int none = 0;
    requested.compare_exchange_strong(none, signal);
}

} // namespace

InterruptWatch::InterruptWatch()
{
    requested.store(0);
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // Reads and writes in progress go on: the flag is polled between rows.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &oldInterrupt);
    sigaction(SIGTERM, &action, &oldTerminate);
}

InterruptWatch::~InterruptWatch()
{
    sigaction(SIGINT, &oldInterrupt, nullptr);
    sigaction(SIGTERM, &oldTerminate, nullptr);
}

bool InterruptWatch::Requested() { return requested.load() != 0; }

int InterruptWatch::Signal() { return requested.load(); }

} // namespace Platform
