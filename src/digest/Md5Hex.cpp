#include "digest/Md5Hex.h"

#include "platform/AnsiCodePage.h"

namespace MD5_core {

QString Md5Hex(const QString& text) { return Md5Hex(text, Platform::SystemAnsiCodePage()); }

QString Md5Hex(const QString&, int) { return QString(32, QLatin1Char('0')); }

} // namespace MD5_core
