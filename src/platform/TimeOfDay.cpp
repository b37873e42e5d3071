#include "platform/TimeOfDay.h"

#include <stdexcept>

namespace Platform {

const TimeOfDay& SystemTimeOfDay()
{
    throw std::logic_error("SystemTimeOfDay is not built yet");
}

} // namespace Platform
