// SPDX-License-Identifier: MIT
// The output box's font: the design's "MS Sans Serif" where it exists, else a monospaced family
// in which I, l, 1, | and O, 0 look different, so that a password reads back without mistakes.
#pragma once

#include <QFont>
#include <QStringList>

namespace Gui {

inline constexpr const char* OutputFallbackFamily = "DejaVu Sans Mono";

// The family to use from those installed; empty for the system's fixed-pitch font.
QString ChooseOutputFontFamily(const QStringList& installedFamilies);

// 13.5 pt, normal weight, upright, in the family chosen from this system's fonts.
QFont MakeOutputFont();

} // namespace Gui
