// SPDX-License-Identifier: MIT
// The single-byte "ANSI" code page that texts become when digested or saved.
#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>

namespace Platform {

// The byte of every UTF-16 unit in one code page; "?" (63) where the page lacks the unit.
using AnsiCodeTable = std::array<unsigned char, 65536>;

// The code pages a locale can lead to: 874 and 1250 to 1258.
bool IsAnsiCodePage(int codePage);

// The code page Windows would use for a locale name such as "ru_RU", "pl_PL.UTF-8" or
// "sr_RS@latin"; 1252 for any language without a page of its own, "C" and "POSIX" included.
int AnsiCodePageForLocale(const QString& localeName);

// The system's code page, resolved once: on POSIX systems the page of the user's locale
// (LC_ALL, else LC_CTYPE, else LANG), on Windows GetACP's, or 1252 when that is no ANSI page.
int SystemAnsiCodePage();

// The table of a code page, built once from the system's converter (the C library's iconv,
// Windows' WideCharToMultiByte) and then shared.
// Throws std::invalid_argument for a code page that IsAnsiCodePage rejects.
const AnsiCodeTable& AnsiCodeTableFor(int codePage);

// The byte of one UTF-16 unit; each half of a surrogate pair is "?".
inline unsigned char AnsiCode(QChar unit, int codePage) { return AnsiCodeTableFor(codePage)[unit.unicode()]; }

// Each UTF-16 unit of the text as one byte of the code page; "?" where the page lacks it.
QByteArray ToAnsiBytes(QStringView text, int codePage);

// The same for count units into bytes, which has room for count: what the digest converts long
// texts with. Runs of ASCII, and of Latin-1 from 0xA0 in a page that holds it as its own bytes
// (1252), are copied without the table.
void ToAnsiBytes(const QChar* units, std::size_t count, int codePage, char* bytes);
// The same bytes written to out, which has room for text.size() of them.
void WriteAnsiBytes(QStringView text, int codePage, char* out);

} // namespace Platform
