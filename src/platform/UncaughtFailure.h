// SPDX-License-Identifier: MIT
// The last word of a run that a failure ended: one line on standard error, not an abort.
#pragma once

#include <exception>

namespace Platform {

// Tells failure on standard error in one line, "vornak: " and its what(), or that an unknown
// error ended the program: for the catch at the end of main, where nothing else reports it.
void TellUncaughtFailure(const std::exception_ptr& failure) noexcept;

} // namespace Platform
