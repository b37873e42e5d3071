// SPDX-License-Identifier: MIT
// Settings the process makes for itself before anything else: no core file can carry
// passwords away, and a write past the file-size limit fails instead of ending the program.
#pragma once

namespace Platform {

// Turns core dumps off (a zero core-size limit, and not dumpable, which also keeps other
// processes of the user from reading this one's memory) and ignores SIGXFSZ, so that a
// write past `ulimit -f` fails with EFBIG. Throws std::system_error if the system refuses
// one of them; its what() is one line saying that no password is made then, which call was
// refused, and why. The program does not run without them.
void HardenProcess();

} // namespace Platform
