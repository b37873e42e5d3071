// SPDX-License-Identifier: MIT
// The font an RTF document gives its text, which is the output box's: family, size and
// character set. The box's screen font takes its family and size from here, so a saved
// document and the box never disagree.
#pragma once

namespace Save {

inline constexpr const char* RtfFontFamily = "MS Sans Serif";
inline constexpr double RtfFontPointSize = 13.5;
inline constexpr int RtfFontCharset = 204;

} // namespace Save
