// SPDX-License-Identifier: MIT
#include "commands/StartUp.h"

#include "commands/MessageBoxes.h"
#include "platform/ProcessRandomSource.h"

#include <QCoreApplication>
#include <QString>

namespace Commands {

bool PrepareToStart(MessageBoxes& boxes, int (*initialise)())
{
    if (Platform::PrepareProcessRandomSource(initialise))
        return true;
    boxes.Warn(nullptr, QCoreApplication::translate(StartUpContext, RandomSourceMissingTitle),
               QCoreApplication::translate(StartUpContext, RandomSourceMissingText));
    return false;
}

} // namespace Commands
