// SPDX-License-Identifier: MIT
#include "platform/SystemRandomBytes.h"

#include "platform/ProcessRandomSource.h"

#include <sodium.h>

namespace Platform {

// The readiness check comes first because randombytes_buf reports no failure: a refused call
// throws with the buffer untouched.
void FillWithSystemRandom(unsigned char* bytes, std::size_t size)
{
    if (!ProcessRandomSourceReady())
        throw RandomSourceUnavailable();
    randombytes_buf(bytes, size);
}

} // namespace Platform
