// SPDX-License-Identifier: MIT
// What must hold before the window opens: the operating system's random source.
#pragma once

#include <QtGlobal>

namespace Commands {

class MessageBoxes;

// In English, the source language; shown translated. The box's text is the process random
// source's own account, then RandomSourceMissingClosing on a line of its own.
inline constexpr const char* StartUpContext = "Commands::StartUp";
inline constexpr const char* RandomSourceMissingTitle = QT_TRANSLATE_NOOP("Commands::StartUp", "Password generator");
inline constexpr const char* RandomSourceMissingClosing = QT_TRANSLATE_NOOP("Commands::StartUp",
                                                                            "The program will close.");

// Prepares the process-wide random source; when that fails, tells the user why the program
// cannot start and returns false. initialise is the cryptographic library's initialiser,
// nullptr for the real one; tests pass one that fails.
bool PrepareToStart(MessageBoxes& boxes, int (*initialise)() = nullptr);

// Tells the user why the program cannot start: the random source could not be prepared.
void TellRandomSourceMissing(MessageBoxes& boxes);

} // namespace Commands
