#include "platform/AnsiCodePage.h"

#include <stdexcept>

namespace Platform {

int AnsiCodePageForLocale(const QString&) { return 1252; }

int SystemAnsiCodePage() { return 1252; }

QByteArray ToAnsiBytes(const QString&, int)
{
    throw std::logic_error("ToAnsiBytes is not built yet");
}

} // namespace Platform
