// The program's icon: a padlock over three asterisks, 32 x 32 pixels in 16 colours or fewer.
#pragma once

#include <QIcon>

namespace Gui {

inline constexpr const char* VornakIconPath = ":/vornak/icons/vornak.xpm";

QIcon VornakIcon();

} // namespace Gui
