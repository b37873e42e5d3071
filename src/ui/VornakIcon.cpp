#include "ui/VornakIcon.h"

// The resource lives in a static library, whose initialiser the linker would drop unless
// it is called by name; Q_INIT_RESOURCE must stand outside any namespace.
static void InitVornakResources() { Q_INIT_RESOURCE(vornak); }

namespace Gui {

QIcon VornakIcon()
{
    InitVornakResources();
    return QIcon(QString::fromLatin1(VornakIconPath));
}

} // namespace Gui
