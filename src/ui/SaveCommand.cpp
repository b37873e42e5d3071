/*
 * Carries one save from the user's choice to the written file: the choice becomes a target, and
 * the target's format picks the RTF or the plain text writer. A step that yields nothing ends the
 * save early. Of these early ends, only a failed write shows a message here.
 */
#include "ui/SaveCommand.h"

#include "platform/AnsiCodePage.h"
#include "platform/ProgramInfo.h"
#include "ui/FileDialog.h"
#include "ui/MessageBoxes.h"
#include "ui/RtfWriter.h"
#include "ui/SaveFileRules.h"
#include "ui/TextFileWriter.h"

#include <QDir>

namespace Ui {

SaveOutcome SaveOutputToFile(QWidget* parent, SaveFileChooser& chooser, MessageBoxes& boxes,
                             const QString& outputText)
{
    const std::optional<SaveChoice> choice = chooser.Choose(parent, Platform::ProgramFolder(), SaveFileFilters());
    if (!choice)
        return SaveOutcome::Cancelled;
    // Path and filter position together settle the target; without one, nothing is written and no
    // box appears.
    const std::optional<SaveTarget> target = SaveTargetFor(choice->path, choice->filterIndex);
    if (!target)
        return SaveOutcome::NothingToSave;

    const int codePage = Platform::SystemAnsiCodePage();
    // An empty result means the write succeeded; otherwise it carries the reason shown below.
    const std::optional<WriteFailure> failure = target->format == SaveFormat::Rtf
                                                    ? WriteRtfFile(target->path, outputText, codePage)
                                                    : WriteTextFile(target->path, outputText, codePage);
    if (failure) {
        // A save of fresh passwords that fails unnoticed loses them, so this one is told.
        boxes.Warn(parent, QString::fromLatin1(SaveFailedTitle),
                   QString::fromLatin1(SaveFailedText).arg(QDir::toNativeSeparators(target->path), failure->reason));
        return SaveOutcome::Failed;
    }
    return SaveOutcome::Saved;
}

} // namespace Ui
