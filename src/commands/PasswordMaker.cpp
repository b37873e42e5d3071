// SPDX-License-Identifier: MIT
#include "commands/PasswordMaker.h"

#include "generator/GeneratePassword.h"
#include "platform/ProcessRandomSource.h"
#include "platform/TimeOfDay.h"

#include <stdexcept>

namespace Commands {

PasswordMaker PasswordMaker::OnSource(Platform::RandomSource& source, const Platform::TimeOfDay& clock)
{
    PasswordMaker maker;
    maker.source_ = &source;
    maker.clock_ = &clock;
    return maker;
}

PasswordMaker PasswordMaker::OnWorkerSources(SourceFactory sources, const Platform::TimeOfDay& clock)
{
    // An empty factory would give a maker that tests false although it has a clock, so it is
    // refused here, not at the first password.
    if (!sources)
        throw std::invalid_argument("PasswordMaker::OnWorkerSources: no source factory");
    PasswordMaker maker;
    maker.sources_ = std::move(sources);
    maker.clock_ = &clock;
    return maker;
}

QString PasswordMaker::operator()(Kernel::PassType type, const QString& lengthText) const
{
    // Comes first because a maker built from a function has a null clock_, which the branches
    // below dereference unchecked.
    if (makeOne_)
        return makeOne_(type, lengthText);
    if (source_)
        return Kernel::GeneratePassword(type, lengthText, *source_, *clock_);
    // The factory is only tested, not called; a batch reaches it through Sources().
    if (sources_)
        return Kernel::GeneratePassword(type, lengthText, Platform::ProcessRandomSource(), *clock_);
    // Reached by a default-constructed maker, and by one built from an empty std::function.
    throw std::logic_error("PasswordMaker: an empty maker was asked for a password");
}

const Platform::TimeOfDay& PasswordMaker::Clock() const
{
    // Null for an empty maker too, so both kinds throw instead of binding a reference to null.
    if (!clock_)
        throw std::logic_error("PasswordMaker: a function has no clock");
    return *clock_;
}

PasswordMaker SystemPasswordMaker()
{
    return PasswordMaker::OnWorkerSources([] { return Platform::MakeSystemKeyedSource(); },
                                          Platform::SystemTimeOfDay());
}

} // namespace Commands
