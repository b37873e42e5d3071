// SPDX-License-Identifier: MIT
// The standard streams on Windows, where a program started without one (a window's program
// started from Explorer, or a handle closed by the caller) has no handle for it at all:
// nothing can take its number, so none is filled; which were missing is only recorded.
#include "platform/StandardStreams.h"

#include <windows.h>

namespace Platform {

namespace {

bool checked = false;
ClosedStandardStreams closedAtStart;

bool IsMissing(DWORD stream)
{
    const HANDLE handle = ::GetStdHandle(stream);
    return handle == nullptr || handle == INVALID_HANDLE_VALUE;
}

} // namespace

void FillClosedStandardStreams()
{
    if (checked)
        return;
    checked = true;
    closedAtStart.input = IsMissing(STD_INPUT_HANDLE);
    closedAtStart.output = IsMissing(STD_OUTPUT_HANDLE);
    closedAtStart.error = IsMissing(STD_ERROR_HANDLE);
}

ClosedStandardStreams StandardStreamsClosedAtStart() { return closedAtStart; }

} // namespace Platform
