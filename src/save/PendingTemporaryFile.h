// SPDX-License-Identifier: MIT
// The process's list of temporary files that a signal must not leave behind: each one by
// its folder's open descriptor and its short name, so that a signal handler can remove it
// with unlinkat alone.
#pragma once

#include <cstddef>

namespace Save {

// Room for a temporary file's name, its terminating zero included.
inline constexpr std::size_t PendingNameRoom = 32;

// One entry of the list, held by a replacement while its temporary file may exist. Arm
// enters the folder and name (taking a free place on first use), Disarm takes them out
// again; the destructor disarms. Throws std::logic_error for a name that does not fit, or
// when every place is taken, which only more replacements at once than the program ever
// makes could do.
class PendingTemporaryFile {
public:
    PendingTemporaryFile() = default;
    ~PendingTemporaryFile();
    PendingTemporaryFile(const PendingTemporaryFile&) = delete;
    PendingTemporaryFile& operator=(const PendingTemporaryFile&) = delete;

    void Arm(int folder, const char* name);
    void Disarm();

private:
    int place_ = -1;
};

// Removes every armed temporary file with unlinkat and nothing else, so it is safe to call
// from a signal handler, on any thread. Afterwards the entries stay taken, as the process is
// about to end: a Disarm that meets an entry being removed waits for that end.
void RemovePendingTemporaryFiles() noexcept;

} // namespace Save
