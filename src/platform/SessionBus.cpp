// SPDX-License-Identifier: MIT
#include "platform/SessionBus.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace Platform {

namespace {

bool Set(const char* variable)
{
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// The socket a user's session bus listens on where the session manager runs one, which the
// bus library connects to when DBUS_SESSION_BUS_ADDRESS is not set.
bool UserBusSocketExists()
{
    if (!Set("XDG_RUNTIME_DIR"))
        return false;
    const std::string socket = std::string(std::getenv("XDG_RUNTIME_DIR")) + "/bus";
    struct stat info {};
    return ::stat(socket.c_str(), &info) == 0 && S_ISSOCK(info.st_mode) && info.st_uid == ::getuid();
}

} // namespace

void KeepSessionBusFromLaunching()
{
    if (Set("DBUS_SESSION_BUS_ADDRESS") || UserBusSocketExists())
        return;
    ::setenv("DBUS_SESSION_BUS_ADDRESS", NoSessionBusAddress, 1);
}

} // namespace Platform
