// SPDX-License-Identifier: MIT
// The replacement's stages, alike on every system.
#include "save/ReplaceFile.h"

#include <stdexcept>
#include <string>

namespace Save {

// Lets a step through by stage: refused before opening and after committing, but not after
// Abandon, which leaves its reason in abandonedFor_.
void FileReplacement::RequireWritable(const char* step) const
{
    if (stage_ == Stage::Unopened || stage_ == Stage::Committed)
        throw std::logic_error(std::string("FileReplacement::") + step + " without an open replacement");
}

// Hands the reason back as a failure, so a failing step can return this call's result directly.
std::optional<WriteFailure> FileReplacement::Abandon(const QString& reason)
{
    RemoveTemporary();
    stage_ = Stage::Abandoned;
    abandonedFor_ = reason;
    return WriteFailure{reason};
}

} // namespace Save
