// SPDX-License-Identifier: MIT
#include "platform/SystemRandomBytes.h"

#include "platform/ProcessRandomSource.h"

#include <sodium.h>

namespace Platform {

void FillWithSystemRandom(unsigned char* bytes, std::size_t size)
{
    if (!ProcessRandomSourceReady())
        throw RandomSourceUnavailable("The operating system's random source is not available.");
    randombytes_buf(bytes, size);
}

} // namespace Platform
