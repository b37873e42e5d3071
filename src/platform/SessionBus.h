// SPDX-License-Identifier: MIT
// The desktop's session message bus (D-Bus), which Qt asks for accessibility and desktop
// settings: where the user has none, none is started for the program's sake.
#pragma once

namespace Platform {

// The address that turns the session bus off for the process: not one the bus library can
// connect to, and not empty, which would let it launch a bus of its own.
inline constexpr const char* NoSessionBusAddress = "disabled:";

// Where no session bus is known, neither by DBUS_SESSION_BUS_ADDRESS nor as the user's socket
// $XDG_RUNTIME_DIR/bus, sets DBUS_SESSION_BUS_ADDRESS to NoSessionBusAddress. The bus
// library would otherwise start dbus-launch, and a dbus-daemon that outlives the program.
// A bus that is there is used as before. To be called before the first thread starts.
void KeepSessionBusFromLaunching();

} // namespace Platform
