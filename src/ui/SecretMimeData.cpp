// SPDX-License-Identifier: MIT
#include "ui/SecretMimeData.h"

#include <QByteArray>
#include <QVariant>

namespace Gui {
namespace {

const QString PlainText = QStringLiteral("text/plain");

#ifdef Q_OS_WIN
// Windows clipboard formats, by their own names: Qt registers a type it has no converter for
// as the clipboard format of that name. (The "application/x-qt-windows-mime;value=" form would
// be offered under its whole text, which Windows never looks for.) Their presence keeps the
// data out of clipboard monitors, the clipboard history and the cloud clipboard; the two that
// hold a DWORD say no with 0.
const QString ExcludeFromMonitors = QStringLiteral("ExcludeClipboardContentFromMonitorProcessing");
const QString CanIncludeInHistory = QStringLiteral("CanIncludeInClipboardHistory");
const QString CanUploadToCloud = QStringLiteral("CanUploadToCloudClipboard");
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
