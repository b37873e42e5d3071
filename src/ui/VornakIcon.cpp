// SPDX-License-Identifier: MIT
#include "ui/VornakIcon.h"

#include <QDirIterator>
#include <QString>

#include <stdexcept>

namespace Gui {

namespace {

// The build renders the icon into hicolor's layout, <size>x<size>/apps/<name>.png, and compiles
// that tree in here.
constexpr const char* IconRenderings = ":/vornak/icons";

} // namespace

QIcon VornakIcon()
{
    QIcon icon;
    QDirIterator renderings(QString::fromLatin1(IconRenderings), {QStringLiteral("*.png")}, QDir::Files,
                            QDirIterator::Subdirectories);
    while (renderings.hasNext())
        icon.addFile(renderings.next());
    if (icon.isNull())
        throw std::logic_error("The program was built without its icon renderings");
    return icon;
}

} // namespace Gui
