// SPDX-License-Identifier: MIT
// The operating system's side of the ANSI code pages: a page's table as the system converts,
// and the page the user's system uses. AnsiCodePage caches both; one implementation per system:
// AnsiCodePagePosix.cpp, AnsiCodePageWindows.cpp.
#pragma once

#include "platform/AnsiCodePage.h"

namespace Platform {

// The byte of a UTF-16 unit that the page lacks.
inline constexpr unsigned char MissingCharacterByte = '?';

// Fills the table of one code page that IsAnsiCodePage accepts: each unit the page holds
// directly gets its byte, every other unit (and each surrogate half) MissingCharacterByte.
// Throws std::runtime_error when the system has no converter for the page.
void BuildAnsiCodeTable(int codePage, AnsiCodeTable& table);

// The system's code page now, one that IsAnsiCodePage accepts.
int ReadSystemAnsiCodePage();

} // namespace Platform
