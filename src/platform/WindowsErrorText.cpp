// SPDX-License-Identifier: MIT
#include "platform/WindowsErrorText.h"

#include <windows.h>

namespace Platform {

// Looks up the system's message for the code and falls back to the bare number; Windows allocates
// the message, so it is copied into the QString before LocalFree.
QString WindowsErrorText(unsigned long error)
{
    // Stays null when no message is found, which LocalFree accepts.
    wchar_t* message = nullptr;
    const DWORD length = ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                              | FORMAT_MESSAGE_IGNORE_INSERTS,
                                          nullptr, error, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
    QString text = length > 0 ? QString::fromWCharArray(message, int(length)).trimmed()
                              : QStringLiteral("Windows error %1").arg(error);
    ::LocalFree(message);
    return text;
}

} // namespace Platform
