// SPDX-License-Identifier: MIT
// The program's icon: the renderings of its scalable drawing at every size compiled in, so that
// window managers and docks each pick a sharp one.
#pragma once

#include <QIcon>

namespace Gui {

QIcon VornakIcon();

} // namespace Gui
