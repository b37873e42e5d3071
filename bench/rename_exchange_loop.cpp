// SPDX-License-Identifier: MIT
// The attacker of bench/save_races.sh: swaps two names in place with renameat2's
// RENAME_EXCHANGE, again and again, until it is killed.
// Usage: rename_exchange_loop FIRST SECOND
#include <fcntl.h>
#include <stdio.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: rename_exchange_loop FIRST SECOND\n", stderr);
        return 2;
    }
    for (;;) {
        if (::renameat2(AT_FDCWD, argv[1], AT_FDCWD, argv[2], RENAME_EXCHANGE) != 0) {
            std::perror("renameat2");
            return 1;
        }
    }
}
