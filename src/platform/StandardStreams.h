// SPDX-License-Identifier: MIT
// The standard input, output and error descriptors (0, 1, 2) when the program was started
// with one of them closed: each is filled with /dev/null, so that no descriptor the process
// opens later (Qt's own among them) takes its number, and is remembered as closed.
#pragma once

namespace Platform {

// Which of the three standard streams were closed when the program started.
struct ClosedStandardStreams {
    bool input = false;
    bool output = false;
    bool error = false;
};

// Opens /dev/null on each of descriptors 0 to 2 that is closed and records which were, for
// StandardStreamsClosedAtStart. To be called first in main, before anything opens a
// descriptor; a later call changes nothing. Throws std::system_error when /dev/null cannot
// be opened: the program does not run with a standard descriptor free for its own files.
void FillClosedStandardStreams();

// What FillClosedStandardStreams found; none closed before it has run.
ClosedStandardStreams StandardStreamsClosedAtStart();

} // namespace Platform
