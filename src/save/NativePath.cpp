// SPDX-License-Identifier: MIT
#include "save/NativePath.h"

#include <QDir>
#include <QFile>

namespace Save {

std::optional<NativePath> ExactNativePath(const QString& path)
{
    // encodeName returns bytes for any text and reports no error, so text it cannot carry over
    // exactly is turned away first.
    if (path.contains(QChar::ReplacementCharacter) || !path.isValidUtf16())
        return std::nullopt;
    return NativePath{QFile::encodeName(path)};
}

QString ShownPath(const QByteArray& bytes) { return QDir::toNativeSeparators(QFile::decodeName(bytes)); }

} // namespace Save
