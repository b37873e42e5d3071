// SPDX-License-Identifier: MIT
#include "ui/VornakIcon.h"

#include <QDirIterator>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QString>

#include <stdexcept>

namespace Gui {

namespace {

// The build renders the icon into hicolor's layout, <size>x<size>/apps/<name>.png, and compiles
// that tree in here.
constexpr const char* IconRenderings = ":/vornak/icons";

// Read as the PNG it is: a reader left to find the format itself first loads every image
// format plugin that Qt has, and the libraries they need, to ask them.
QPixmap ReadRendering(const QString& path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (image.isNull())
        throw std::logic_error("The icon rendering " + path.toStdString()
                               + " cannot be read: " + reader.errorString().toStdString());
    return QPixmap::fromImage(image);
}

} // namespace

QIcon VornakIcon()
{
    QIcon icon;
    QDirIterator renderings(QString::fromLatin1(IconRenderings), {QStringLiteral("*.png")}, QDir::Files,
                            QDirIterator::Subdirectories);
    while (renderings.hasNext())
        icon.addPixmap(ReadRendering(renderings.next()));
    if (icon.isNull())
        throw std::logic_error("The program was built without its icon renderings");
    return icon;
}

} // namespace Gui
