// SPDX-License-Identifier: MIT
#include "ui/WipeUnsharedText.h"

#include <sodium.h>

namespace Gui {

bool WipeUnsharedText(QString& text)
{
    // isDetached() is false for shared data, for the null text and for fromRawData() texts,
    // none of which is ours to overwrite; data() would copy them instead.
    if (!text.isDetached() || text.capacity() == 0)
        return false;
    // Within the capacity a detached text grows in place, so the room past the end that an
    // earlier, longer content may have used is reached too.
    text.resize(text.capacity());
    sodium_memzero(text.data(), static_cast<std::size_t>(text.size()) * sizeof(QChar));
    return true;
}

} // namespace Gui
