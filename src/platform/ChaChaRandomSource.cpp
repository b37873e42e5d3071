#include "platform/ChaChaRandomSource.h"

namespace Platform {

ChaChaRandomSource::ChaChaRandomSource(const Key&) {}

void ChaChaRandomSource::Reseed(float) {}

float ChaChaRandomSource::Draw()
{
    throw std::logic_error("ChaChaRandomSource is not built yet");
}

RandomSource& ProcessRandomSource()
{
    throw RandomSourceUnavailable("ProcessRandomSource is not built yet");
}

} // namespace Platform
