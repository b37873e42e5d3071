// SPDX-License-Identifier: MIT
// The entropy probe on Windows: libsodium draws its bytes with RtlGenRandom (exported by
// advapi32 as SystemFunction036) and aborts when that call fails, so the probe makes the same call.
#include "platform/EntropyProbe.h"

#include <sodium.h>

#include <windows.h>

#include <array>

// RtlGenRandom, as ntsecapi.h names it; that header needs windows.h first, which the order
// of includes here does not keep.
extern "C" BOOLEAN NTAPI SystemFunction036(PVOID buffer, ULONG length);

namespace Platform {

bool SystemRandomSourceAnswers()
{
    std::array<unsigned char, 16> sample{};
    const bool answered = SystemFunction036(sample.data(), ULONG(sample.size())) != FALSE;
    sodium_memzero(sample.data(), sample.size());
    return answered;
}

} // namespace Platform
