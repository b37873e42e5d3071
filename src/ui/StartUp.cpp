/*
 * Readies the process's random source and reports whether start-up may go on, warning the user if
 * not.
 */
#include "ui/StartUp.h"

#include "platform/ChaChaRandomSource.h"
#include "ui/MessageBoxes.h"

#include <QString>

namespace Ui {

bool PrepareToStart(MessageBoxes& boxes, int (*initialise)())
{
    if (Platform::PrepareProcessRandomSource(initialise))
        return true;
    // No parent: no window exists yet.
    boxes.Warn(nullptr, QString::fromLatin1(RandomSourceMissingTitle), QString::fromLatin1(RandomSourceMissingText));
    return false;
}

} // namespace Ui
