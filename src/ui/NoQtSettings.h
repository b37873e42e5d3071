// SPDX-License-Identifier: MIT
// Keeps Qt from reading or writing its own settings file (QtProject.conf): the program
// keeps nothing between runs, and Qt's file dialog would store the folders saved to.
#pragma once

namespace Gui {

// Points Qt's settings files at a place where no file can exist. Call before the first
// dialog is made; calling it again changes nothing.
void KeepNoQtSettings();

} // namespace Gui
