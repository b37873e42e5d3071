// SPDX-License-Identifier: MIT
// A file's path as the exact bytes the system knows it by, and whether a path given as text
// names one file byte for byte.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace Save {

// The bytes are used as they are: a name that is not valid UTF-8 stays that name.
struct NativePath {
    QByteArray bytes;
};

// The path's bytes, or nothing when the text cannot name a file exactly: it holds U+FFFD,
// which stands in for bytes that were lost when a name that is not valid UTF-8 was read as
// text (and would name the file whose bytes are U+FFFD's instead), or a lone surrogate.
std::optional<NativePath> ExactNativePath(const QString& path);

// The path for a message, in the system's separators; bytes that are not UTF-8 show as U+FFFD.
QString ShownPath(const QByteArray& bytes);

} // namespace Save
