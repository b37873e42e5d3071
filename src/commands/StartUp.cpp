#include "commands/StartUp.h"

#include "commands/MessageBoxes.h"
#include "platform/ProcessRandomSource.h"

#include <QString>

namespace Commands {

bool PrepareToStart(MessageBoxes& boxes, int (*initialise)())
{
    if (Platform::PrepareProcessRandomSource(initialise))
        return true;
    boxes.Warn(nullptr, QString::fromLatin1(RandomSourceMissingTitle), QString::fromLatin1(RandomSourceMissingText));
    return false;
}

} // namespace Commands
