#include "generator/GeneratePassword.h"

#include "platform/ChaChaRandomSource.h"
#include "platform/TimeOfDay.h"

namespace Kernel {

QString GeneratePassword(PassType type, const QString& lengthText)
{
    return GeneratePassword(type, lengthText, Platform::ProcessRandomSource(), Platform::SystemTimeOfDay());
}

QString GeneratePassword(PassType, const QString&, Platform::RandomSource&, const Platform::TimeOfDay&)
{
    return {};
}

} // namespace Kernel
