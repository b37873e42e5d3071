// SPDX-License-Identifier: MIT
// The code pages on a POSIX system: the C library's converters, and the page of the locale
// that the environment names.
#include "platform/SystemCodePages.h"

#include <QString>
#include <QtGlobal>

#include <iconv.h>

#include <initializer_list>
#include <stdexcept>
#include <string>

namespace Platform {

namespace {

QString FirstSetVariable(std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        QString value = qEnvironmentVariable(name);
        if (!value.isEmpty())
            return value;
    }
    return QString();
}

} // namespace

// Decodes each byte on its own, so that a byte the page leaves undefined simply has no
// character, and a stateful decoder (1258 waits for a combining mark) is flushed after it.
// Reading the page in this direction keeps exactly the characters that it holds directly:
// no transliteration and no best-fit decomposition.
void BuildAnsiCodeTable(int codePage, AnsiCodeTable& table)
{
    const std::string name = "CP" + std::to_string(codePage);
    iconv_t converter = iconv_open("WCHAR_T", name.c_str());
    if (converter == iconv_t(-1))
        throw std::runtime_error("The C library has no converter for code page " + name);

    table.fill(MissingCharacterByte);
    for (int byte = 255; byte >= 0; --byte) {
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
        char in = char(byte);
        char* inPointer = &in;
        std::size_t inLeft = 1;
        wchar_t out[4];
        char* outPointer = reinterpret_cast<char*>(out);
        std::size_t outLeft = sizeof out;
        if (iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft) == std::size_t(-1))
            continue;
        if (iconv(converter, nullptr, nullptr, &outPointer, &outLeft) == std::size_t(-1))
            continue;
        const std::size_t produced = (sizeof out - outLeft) / sizeof(wchar_t);
        if (produced != 1 || out[0] < 0 || out[0] > 0xFFFF)
            continue;
        // Going downwards, the lowest byte of a character wins should a page repeat one.
        table[std::size_t(out[0])] = (unsigned char)byte;
    }
    iconv_close(converter);

    // Surrogate halves are never characters of their own.
    for (std::size_t unit = 0xD800; unit <= 0xDFFF; ++unit)
        table[unit] = MissingCharacterByte;
}

int ReadSystemAnsiCodePage()
{
    // Read from the environment the way the C library settles LC_CTYPE, so the answer does
    // not depend on whether anyone has called setlocale yet.
    return AnsiCodePageForLocale(FirstSetVariable({"LC_ALL", "LC_CTYPE", "LANG"}));
}

} // namespace Platform
