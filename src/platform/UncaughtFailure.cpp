// SPDX-License-Identifier: MIT
#include "platform/UncaughtFailure.h"

#include <cstdio>

namespace Platform {

// Rethrows the failure so that the catch clauses can sort it by type; it must not be null, as
// rethrowing a null pointer is undefined.
void TellUncaughtFailure(const std::exception_ptr& failure) noexcept
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& known) {
        std::fprintf(stderr, "vornak: %s\n", known.what());
    } catch (...) {
        std::fputs("vornak: an unknown error ended the program\n", stderr);
    }
}

} // namespace Platform
