// SPDX-License-Identifier: MIT
// Copies a run-time number of bytes into a buffer of known size. Compiled with _FORTIFY_SOURCE
// in force, the copy goes through __memcpy_chk, which checks the size when the program runs.
#include <cstddef>
#include <cstring>

int main(int argc, char* argv[])
{
    char buffer[16];
    std::memcpy(buffer, argv[0], static_cast<std::size_t>(argc));
    return buffer[0];
}
