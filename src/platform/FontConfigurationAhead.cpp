// SPDX-License-Identifier: MIT
#include "platform/FontConfigurationAhead.h"

#include <clocale>
#include <cstdlib>
#include <fontconfig/fontconfig.h>
#include <new>
#include <string>
#include <system_error>

namespace Platform {

namespace {

// The startup notification tokens, which Qt's X11 and Wayland platforms, and GTK's theme where
// Qt uses it, take out of the environment while the application object starts.
constexpr const char* TakenAtStart[] = {"DESKTOP_STARTUP_ID", "XDG_ACTIVATION_TOKEN"};

// Moves each of TakenAtStart that is set to the end of the environment, with its value. Taking
// the last entries out only clears their places; taking one out from the middle moves every
// entry after it down a place, under fontconfig's reader looking through them on the other
// thread, which could then miss the one it looks for. fontconfig looks for none of these.
void MoveTakenVariablesLast()
{
    for (const char* name : TakenAtStart) {
        const char* value = std::getenv(name);
        if (value == nullptr)
            continue;
        const std::string kept(value);
        ::unsetenv(name);
        ::setenv(name, kept.c_str(), 1);
    }
}

} // namespace

FontConfigurationAhead::FontConfigurationAhead()
{
    MoveTakenVariablesLast();
    // The application object sets the user's locale as it starts; set here first, so that its
    // own setting changes nothing under the reader, which parses numbers by the locale.
    std::setlocale(LC_ALL, "");
    try {
        // Qt's own FcInit later finds the configuration read and loaded.
        reader_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to be had: Qt reads it on the window's thread.
    } catch (const std::bad_alloc&) {
    }
}

FontConfigurationAhead::~FontConfigurationAhead()
{
    if (reader_.joinable())
        reader_.join();
}

} // namespace Platform
