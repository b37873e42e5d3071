// The single-byte "ANSI" code page that texts become when digested or saved.
#pragma once

#include <QByteArray>
#include <QString>

namespace Platform {

// The code page Windows would use for a locale name such as "ru_RU" or "pl_PL.UTF-8".
int AnsiCodePageForLocale(const QString& localeName);

// The code page of the user's locale, resolved once at start-up.
int SystemAnsiCodePage();

// Each UTF-16 unit of the text as one byte of the code page; "?" where the page lacks it.
QByteArray ToAnsiBytes(const QString& text, int codePage);
inline QByteArray ToAnsiBytes(const QString& text) { return ToAnsiBytes(text, SystemAnsiCodePage()); }

} // namespace Platform
