// SPDX-License-Identifier: MIT
#include "platform/StandardStreams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace Platform {

namespace {

bool filled = false;
ClosedStandardStreams closedAtStart;

bool IsClosed(int descriptor) { return ::fcntl(descriptor, F_GETFD) == -1 && errno == EBADF; }

// Puts /dev/null on descriptor, which is closed. open takes the lowest free number, which is
// descriptor itself as long as the lower ones are filled first.
void FillWithNull(int descriptor)
{
    const int opened = ::open("/dev/null", O_RDWR);
    if (opened < 0) {
        const int error = errno;
        throw std::system_error(error, std::generic_category(),
                                "standard descriptor " + std::to_string(descriptor)
                                    + " is closed, and /dev/null cannot be opened in its place");
    }
    if (opened == descriptor)
        return;
    const bool moved = ::dup2(opened, descriptor) == descriptor;
    const int error = errno;
    ::close(opened);
    if (!moved)
        throw std::system_error(error, std::generic_category(),
                                "standard descriptor " + std::to_string(descriptor) + " cannot be filled");
}

} // namespace

void FillClosedStandardStreams()
{
    if (filled)
        return;
    filled = true;
    bool* const closed[] = {&closedAtStart.input, &closedAtStart.output, &closedAtStart.error};
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        *closed[descriptor] = IsClosed(descriptor);
        if (*closed[descriptor])
            FillWithNull(descriptor);
    }
}

ClosedStandardStreams StandardStreamsClosedAtStart() { return closedAtStart; }

} // namespace Platform
