// SPDX-License-Identifier: MIT
#include "commands/StartUp.h"

#include "commands/MessageBoxes.h"
#include "platform/ProcessRandomSource.h"

#include <QCoreApplication>
#include <QString>

namespace Commands {

bool PrepareToStart(MessageBoxes& boxes, int (*initialise)())
{
    // A null initialise is passed on as it is; success shows no box.
    if (Platform::PrepareProcessRandomSource(initialise))
        return true;
    TellRandomSourceMissing(boxes);
    return false;
}

void TellRandomSourceMissing(MessageBoxes& boxes)
{
    // Each text is looked up in the context it was declared with, so the two halves are translated
    // separately and joined afterwards, with the closing sentence on its own line.
    boxes.Warn(QCoreApplication::translate(StartUpContext, RandomSourceMissingTitle),
               QCoreApplication::translate(Platform::RandomSourceContext, Platform::RandomSourceUnavailableText)
                   + QStringLiteral("\r\n") + QCoreApplication::translate(StartUpContext, RandomSourceMissingClosing));
}

} // namespace Commands
