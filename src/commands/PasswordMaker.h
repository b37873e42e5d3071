// SPDX-License-Identifier: MIT
// Makes the passwords of a batch: the generator on random sources of its own, the generator
// on one given source, or any function of a type and a length text (a fake in tests).
#pragma once

#include "generator/PassType.h"

#include <QString>

#include <functional>
#include <memory>
#include <type_traits>

namespace Platform {
class ChaChaRandomSource;
class RandomSource;
class TimeOfDay;
} // namespace Platform

namespace Commands {

class PasswordMaker {
public:
    using MakeOne = std::function<QString(Kernel::PassType, const QString&)>;
    // A new source for one worker of a batch, keyed apart from every other source.
    using SourceFactory = std::function<std::unique_ptr<Platform::ChaChaRandomSource>()>;

    PasswordMaker() = default;

    // Any function: a batch calls it once per line, one call after another on one thread, in
    // line order. Implicit, so that a function is a maker where one is asked for.
    template <class Make>
    requires(std::is_constructible_v<MakeOne, Make> && !std::is_same_v<std::decay_t<Make>, PasswordMaker>)
        PasswordMaker(Make make)
        : makeOne_(std::move(make))
    {
    }

    // GeneratePassword on one source: a batch makes its lines one after another on one thread,
    // drawing exactly what calls of GeneratePassword on that source would draw. The source and
    // the clock must outlive the maker.
    static PasswordMaker OnSource(Platform::RandomSource& source, const Platform::TimeOfDay& clock);

    // GeneratePassword on a source of its own for each worker of a batch, from sources, re-seeded
    // from the clock before every password; the clock is read from every worker at once and
    // must outlive the maker. A batch makes its lines on many threads.
    static PasswordMaker OnWorkerSources(SourceFactory sources, const Platform::TimeOfDay& clock);

    // One password. A maker on worker sources draws a single one from the process's source.
    QString operator()(Kernel::PassType type, const QString& lengthText) const;
    explicit operator bool() const { return makeOne_ || source_ || sources_; }

    // What a batch makes its lines with; exactly one of them is set in a maker that is not empty.
    const MakeOne& Function() const { return makeOne_; }
    Platform::RandomSource* Source() const { return source_; }
    const SourceFactory& Sources() const { return sources_; }
    const Platform::TimeOfDay& Clock() const;

private:
    MakeOne makeOne_;
    Platform::RandomSource* source_ = nullptr;
    SourceFactory sources_;
    const Platform::TimeOfDay* clock_ = nullptr;
};

// The generator on sources keyed by the operating system, one per worker, and the system clock.
PasswordMaker SystemPasswordMaker();

} // namespace Commands
