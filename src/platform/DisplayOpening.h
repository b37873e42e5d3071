// SPDX-License-Identifier: MIT
// Opening the display named: when Qt's platform plugin cannot connect to it, the program
// ends with the one line for no display and status 1, instead of Qt's abort.
#pragma once

#include <QtGlobal>

#include <memory>

namespace Platform {

// Lives across the construction of the QGuiApplication, which loads the platform plugin
// and connects to the display; Qt has no way to ask whether that will work short of doing
// it, and ends a failure with a fatal message. While this lives, Qt's messages are held back:
// a fatal one writes NoDisplayMessage to standard error and ends the process with status 1
// at once (there is nothing yet to clean up); the others are passed on, in order, when this
// goes. One at a time.
class DisplayOpening {
public:
    DisplayOpening();
    ~DisplayOpening();
    DisplayOpening(const DisplayOpening&) = delete;
    DisplayOpening& operator=(const DisplayOpening&) = delete;

private:
    QtMessageHandler previous_;
};

// Constructs the application (a QGuiApplication or QApplication) under a DisplayOpening.
// argc must outlive the application, as Qt requires.
template <typename Application>
std::unique_ptr<Application> OpenApplicationOnDisplay(int& argc, char** argv)
{
    const DisplayOpening opening;
    return std::make_unique<Application>(argc, argv);
}

} // namespace Platform
