// SPDX-License-Identifier: MIT
// The random sources passwords are drawn from, each keyed by the operating system.
//
// A batch gives each of its workers a source of its own (MakeSystemKeyedSource), drawn from by
// that worker alone, so no state is shared and none needs a lock. The process-wide source
// (ProcessRandomSource) remains for single calls of GeneratePassword without a source of their
// own. It is shared and unsynchronised, so one thread at a time draws from it: the first thread
// that draws holds it, until it hands it back with ReleaseProcessRandomSource. A draw from
// another thread meanwhile is a programming error; debug builds check every draw and throw
// std::logic_error for it.
#pragma once

#include "platform/ChaChaRandomSource.h"
#include "platform/RandomSource.h"

#include <QtGlobal>

#include <memory>
#include <stdexcept>

namespace Platform {

// Why no password can be made: the one text for the command line, the exception and the
// start-up box. In English, the source language; the window shows it translated.
inline constexpr const char* RandomSourceContext = "Platform::ProcessRandomSource";
inline constexpr const char* RandomSourceUnavailableText = QT_TRANSLATE_NOOP(
    "Platform::ProcessRandomSource",
    "The operating system's random source is not available, so no password can be made safely.");

// The operating system's random source cannot be had; what() is RandomSourceUnavailableText.
class RandomSourceUnavailable : public std::runtime_error {
public:
    RandomSourceUnavailable() : std::runtime_error(RandomSourceUnavailableText) {}
};

// Initialises the cryptographic library; nullptr means libsodium's own initialiser, run
// only once the system's random source has answered; a test may pass another. Returns
// false when it fails: then ProcessRandomSource throws and no weaker source is ever used.
// Called once at start-up.
bool PrepareProcessRandomSource(int (*initialise)() = nullptr);

// Whether PrepareProcessRandomSource has succeeded.
bool ProcessRandomSourceReady();

// A new source under a fresh key from the operating system, independent of every other: one
// per worker of a batch. Its type is given, so that the worker draws without a virtual call.
// Throws RandomSourceUnavailable unless PrepareProcessRandomSource has succeeded.
std::unique_ptr<ChaChaRandomSource> MakeSystemKeyedSource();

// The source that a single call of GeneratePassword uses by default, keyed from the operating
// system at first use. Throws RandomSourceUnavailable when that is impossible.
RandomSource& ProcessRandomSource();

// The calling thread is done drawing: the next thread to draw holds the source. From a
// thread that does not hold it, nothing changes.
void ReleaseProcessRandomSource();

// Whether this build checks the drawing thread at every draw: debug builds only.
bool ProcessRandomSourceChecksThreads();

} // namespace Platform
