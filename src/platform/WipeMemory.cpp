// SPDX-License-Identifier: MIT
#include "platform/WipeMemory.h"

#include <sodium.h>

namespace Platform {

namespace {

// isDetached() is false for shared data, for a null container and for fromRawData() data,
// none of which is ours to overwrite; data() would copy them instead. Within the capacity a
// detached container grows in place, so the room past the end that an earlier, longer
// content may have used is reached too.
template <class Container>
bool WipeUnshared(Container& container)
{
    if (!container.isDetached() || container.capacity() == 0)
        return false;
    container.resize(container.capacity());
    WipeMemory(container.data(), static_cast<std::size_t>(container.size()) * sizeof(*container.data()));
    return true;
}

} // namespace

void WipeMemory(void* data, std::size_t size)
{
    if (size > 0)
        sodium_memzero(data, size);
}

bool WipeUnsharedText(QString& text) { return WipeUnshared(text); }

bool WipeUnsharedBytes(QByteArray& bytes) { return WipeUnshared(bytes); }

} // namespace Platform
