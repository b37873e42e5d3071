// SPDX-License-Identifier: MIT
// Ends the process on a signal as the signal itself would, but without leaving the pending
// temporary files behind.
#pragma once

#include <initializer_list>

namespace Save {

// For each of the signal numbers, a handler that removes the pending temporary files (see
// RemovePendingTemporaryFiles) and then raises the signal again at its default action, so
// that the process ends with that signal's status. Only a signal at its default action gets
// the handler: one that is ignored stays ignored, as nohup and a shell's background jobs
// expect, and one with a handler keeps it. Throws std::system_error if the system refuses.
void RemoveTemporaryFilesOnSignals(std::initializer_list<int> signalNumbers);

// The same for the signals that end the process after a fault of its own or of a library:
// an abort, a trap (GLib's fatal errors), a bad memory access, an illegal instruction or
// arithmetic, a bad system call and the CPU-time limit. SIGKILL cannot be handled at all.
void RemoveTemporaryFilesOnFaults();

} // namespace Save
