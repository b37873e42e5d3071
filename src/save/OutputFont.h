// SPDX-License-Identifier: MIT
// The output box's one font, which the box shows and the RTF document names.
#pragma once

namespace Save {

inline constexpr const char* OutputFontFamily = "MS Sans Serif";
inline constexpr double OutputFontPointSize = 13.5;
inline constexpr int OutputFontWeight = 400;
inline constexpr int OutputFontCharset = 204;

} // namespace Save
