// SPDX-License-Identifier: MIT
// Reads the system's font configuration on a thread of its own while the window's application
// object starts, so that the window's first text does not wait for it on the window's thread.
#pragma once

#include <thread>

namespace Platform {

// Lives across the construction of the QApplication, and goes before the first text is laid
// out: it waits for the read. To be made while the process has one thread. Where no thread
// can be started, or on a system without fontconfig, it does nothing, and Qt reads the
// configuration itself when the first text needs it, as it would without this.
class FontConfigurationAhead {
public:
    FontConfigurationAhead();
    ~FontConfigurationAhead();
    FontConfigurationAhead(const FontConfigurationAhead&) = delete;
    FontConfigurationAhead& operator=(const FontConfigurationAhead&) = delete;

private:
    std::thread reader_;
};

} // namespace Platform
