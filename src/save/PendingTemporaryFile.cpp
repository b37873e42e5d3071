// SPDX-License-Identifier: MIT
#include "save/PendingTemporaryFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>
#include <stdexcept>

namespace Save {

namespace {

// The program replaces one file at a time; the room is for tests and a few to spare.
constexpr int Places = 8;

enum State : int {
    Free,     // no owner
    Taken,    // owned, nothing to remove; the owner may write folder and name
    Armed,    // owned, folder and name name a file to remove
    Removing, // a signal handler removes it; the process ends right after
};

struct Place {
    std::atomic<int> state{Free};
    int folder = -1;
    std::array<char, PendingNameRoom> name{};
};

static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may touch only lock-free atomics");

std::array<Place, Places> pending;

// A handler is removing the file and the process is ending: nothing may change under it.
[[noreturn]] void WaitForTheEnd()
{
    for (;;)
        ::pause();
}

// From Armed back to Taken, unless a handler got there first.
void Withdraw(Place& place)
{
    int armed = Armed;
    if (!place.state.compare_exchange_strong(armed, Taken) && armed == Removing)
        WaitForTheEnd();
}

} // namespace

PendingTemporaryFile::~PendingTemporaryFile() { Disarm(); }

void PendingTemporaryFile::Arm(int folder, const char* name)
{
    const std::size_t length = std::strlen(name);
    if (length >= PendingNameRoom)
        throw std::logic_error("PendingTemporaryFile::Arm: the name is longer than the room for it");
    if (place_ < 0) {
        for (int i = 0; i < Places && place_ < 0; ++i) {
            int free = Free;
            if (pending[std::size_t(i)].state.compare_exchange_strong(free, Taken))
                place_ = i;
        }
        if (place_ < 0)
            throw std::logic_error("PendingTemporaryFile::Arm: more temporary files at once than there is room for");
    }
    Place& place = pending[std::size_t(place_)];
    Withdraw(place);
    place.folder = folder;
    std::memcpy(place.name.data(), name, length + 1);
    // The release store publishes folder and name before a handler can see them.
    place.state.store(Armed, std::memory_order_release);
}

void PendingTemporaryFile::Disarm()
{
    if (place_ < 0)
        return;
    Place& place = pending[std::size_t(place_)];
    Withdraw(place);
    place.state.store(Free, std::memory_order_release);
    place_ = -1;
}

void RemovePendingTemporaryFiles() noexcept
{
    for (Place& place : pending) {
        int armed = Armed;
        if (place.state.compare_exchange_strong(armed, Removing, std::memory_order_acquire))
            ::unlinkat(place.folder, place.name.data(), 0);
    }
}

} // namespace Save
