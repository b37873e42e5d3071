// SPDX-License-Identifier: MIT
#include "digest/PackTextWords.h"

#include "platform/AnsiCodePage.h"

namespace MD5_core {

// Gathers the blocks of PackTextBlocks into one vector, copying each because the next may reuse
// its buffer.
std::vector<std::uint32_t> PackTextWords(const QString& text, int codePage)
{
    std::vector<std::uint32_t> words;
    // 55 units reserve 16 words, 56 reserve 32.
    words.reserve((std::size_t(text.size()) + 8) / 64 * 16 + 16);
    PackTextBlocks(text, codePage,
                   [&words](const std::uint32_t* block) { words.insert(words.end(), block, block + 16); });
    return words;
}

} // namespace MD5_core
