// SPDX-License-Identifier: MIT
#include "commands/OutputLine.h"

#include "digest/Md5Hex.h"

namespace Commands {

namespace {

// Wraps the characters without copying them, so the result is valid only while what text points to
// lives; the constants passed here last the whole program.
QLatin1StringView Latin1(std::string_view text) { return QLatin1StringView(text.data(), qsizetype(text.size())); }

} // namespace

void AppendOutputLine(QString& text, const QString& password, bool withDigest)
{
    text += password;
    if (withDigest) {
        text += Latin1(DigestOpening);
        // The digest covers the password alone, not the tabs or line end.
        text += MD5_core::Md5Hex(password);
        text += Latin1(DigestClosing);
    }
    text += Latin1(CrLf);
}

QString FormatOutputLine(const QString& password, bool withDigest)
{
    QString line;
    AppendOutputLine(line, password, withDigest);
    return line;
}

} // namespace Commands
