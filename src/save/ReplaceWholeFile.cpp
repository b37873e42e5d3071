// SPDX-License-Identifier: MIT
// A whole content in one replacement, on every system.
#include "save/ReplaceFile.h"

namespace Save {

std::optional<WriteFailure> ReplaceFile(const QString& path, const QByteArray& content)
{
    FileReplacement replacement(path);
    if (auto failure = replacement.Open())
        return failure;
    if (auto failure = replacement.Write(content))
        return failure;
    return replacement.Commit();
}

} // namespace Save
