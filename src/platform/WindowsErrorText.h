// SPDX-License-Identifier: MIT
// The system's own account of a Windows error code, for a warning that names the reason.
#pragma once

#include <QString>

namespace Platform {

// The message Windows has for the error (GetLastError's kind), in the user's language;
// "Windows error N" for a code without one.
QString WindowsErrorText(unsigned long error);

} // namespace Platform
