// SPDX-License-Identifier: MIT
#include "ui/SecretMimeData.h"

#include <QByteArray>
#include <QVariant>

namespace Gui {
namespace {

const QString PlainText = QStringLiteral("text/plain");

#ifdef Q_OS_WIN
// Windows clipboard formats, named as Qt's clipboard passes native formats through. Their
// presence keeps the data out of clipboard monitors, the clipboard history and the cloud
// clipboard; the two that hold a DWORD say no with 0.
const QString ExcludeFromMonitors = QStringLiteral(
    "application/x-qt-windows-mime;value=\"ExcludeClipboardContentFromMonitorProcessing\"");
const QString CanIncludeInHistory = QStringLiteral(
    "application/x-qt-windows-mime;value=\"CanIncludeInClipboardHistory\"");
const QString CanUploadToCloud = QStringLiteral("application/x-qt-windows-mime;value=\"CanUploadToCloudClipboard\"");
const QByteArray DwordZero(4, '\0');
#endif

} // namespace

SecretMimeData::SecretMimeData(const QString& text, qsizetype start, qsizetype length)
    : text_(text)
    , start_(start)
    , length_(length)
{
}

QStringList SecretMimeData::formats() const
{
    QStringList formats{PlainText, QString::fromLatin1(PasswordManagerHintFormat)};
#ifdef Q_OS_WIN
    formats << ExcludeFromMonitors << CanIncludeInHistory << CanUploadToCloud;
#endif
    return formats;
}

bool SecretMimeData::hasFormat(const QString& mimeType) const { return formats().contains(mimeType); }

QVariant SecretMimeData::retrieveData(const QString& mimeType, QMetaType type) const
{
    if (mimeType == PlainText) {
        const QString part = text_.mid(start_, length_);
        if (type.id() == QMetaType::QByteArray)
            return part.toUtf8();
        return part;
    }
    if (mimeType == QLatin1String(PasswordManagerHintFormat))
        return QByteArray(PasswordManagerHintSecret);
#ifdef Q_OS_WIN
    if (mimeType == ExcludeFromMonitors || mimeType == CanIncludeInHistory || mimeType == CanUploadToCloud)
        return DwordZero;
#endif
    return {};
}

} // namespace Gui
