// SPDX-License-Identifier: MIT
// The code pages on Windows: the system's own converter, and the system's ANSI code page.
#include "platform/SystemCodePages.h"

#include <windows.h>

namespace Platform {

namespace {

// The page used where the system's page is none of the single-byte ANSI pages (UTF-8 as the
// system page, or a double-byte Asian page): the same as for such a locale on Linux.
constexpr int FallbackCodePage = 1252;

// Windows fills the bytes a page leaves unassigned with the C1 control of the same number
// (0x81 in 1252 is U+0081) or with a private-use character. Those are no characters of the
// page; the C library's tables leave such bytes out, so both systems give these units "?".
bool StandsInForUnassignedByte(wchar_t unit)
{
    return (unit >= 0x80 && unit <= 0x9F) || (unit >= 0xE000 && unit <= 0xF8FF);
}

// Units that Windows' own table of a page holds and the Unicode consortium's published table
// (which the C library follows) leaves out. Kept out here too, so that a text has the same
// bytes, and the same digest, on both systems.
struct WindowsOnlyUnit {
    int codePage;
    wchar_t unit;
};
constexpr WindowsOnlyUnit WindowsOnlyUnits[] = {
    {1255, 0x05BA}, // HEBREW POINT HOLAM HASER FOR VAV at 0xCA
};

bool WindowsOnly(int codePage, wchar_t unit)
{
    for (const WindowsOnlyUnit& entry : WindowsOnlyUnits) {
        if (entry.codePage == codePage && entry.unit == unit)
            return true;
    }
    return false;
}

} // namespace

// Each unit on its own, without best fit: a unit the page does not hold exactly (a letter
// with an accent the page lacks, a precomposed Vietnamese letter) is not replaced by a
// look-alike or decomposed, so it becomes "?" as it does on Linux.
void BuildAnsiCodeTable(int codePage, AnsiCodeTable& table)
{
    table.fill(MissingCharacterByte);
    for (unsigned unit = 0; unit <= 0xFFFF; ++unit) {
        const auto character = wchar_t(unit);
        if ((unit >= 0xD800 && unit <= 0xDFFF) || StandsInForUnassignedByte(character)
            || WindowsOnly(codePage, character))
            continue;
        char byte = 0;
        BOOL usedDefault = FALSE;
        const int written = ::WideCharToMultiByte(UINT(codePage), WC_NO_BEST_FIT_CHARS, &character, 1, &byte, 1,
                                                  nullptr, &usedDefault);
        if (written == 1 && !usedDefault)
            table[unit] = static_cast<unsigned char>(byte);
    }
}

int ReadSystemAnsiCodePage()
{
    const int codePage = int(::GetACP());
    return IsAnsiCodePage(codePage) ? codePage : FallbackCodePage;
}

} // namespace Platform
