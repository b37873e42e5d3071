// SPDX-License-Identifier: MIT
// The boundary that every handler of the window runs its command through: what the command
// throws stops there, is shown as one warning with its reason, and goes no further, so that
// no exception crosses Qt's event loop and the window stays usable.
#pragma once

#include <QString>
#include <QtGlobal>

#include <exception>
#include <functional>

namespace Commands {

class MessageBoxes;

// The warning, in English, the source language; shown translated. %1 is the reason.
inline constexpr const char* CommandFailedContext = "Commands::RunGuarded";
inline constexpr const char* CommandFailedTitle = QT_TRANSLATE_NOOP("Commands::RunGuarded", "Password generator");
inline constexpr const char* CommandFailedText = QT_TRANSLATE_NOOP("Commands::RunGuarded",
                                                                   "The command stopped because of an error:\n\n%1");
// The reason given for an exception that carries none.
inline constexpr const char* UnknownFailureReason = QT_TRANSLATE_NOOP("Commands::RunGuarded", "an unknown error");

// The reason given for memory that could not be had.
inline constexpr const char* NotEnoughMemoryReason = "the system gives no more memory to the program";

// The reason a failure gives: the what() of the exception, or of the one that Qt Concurrent
// wrapped in a QUnhandledException when a worker threw it, NotEnoughMemoryReason for
// std::bad_alloc; empty when there is none.
QString FailureReason(const std::exception_ptr& failure);

// Runs command; true when it ended without throwing. Otherwise boxes warns once, naming what
// was thrown, and the result is false. Should the warning itself fail, one line on standard
// error says both; nothing is thrown.
bool RunGuarded(MessageBoxes& boxes, const std::function<void()>& command) noexcept;

} // namespace Commands
