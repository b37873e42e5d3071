#include "commands/SaveCommand.h"

#include "commands/MessageBoxes.h"
#include "commands/SaveFileChooser.h"
#include "platform/AnsiCodePage.h"
#include "platform/ProgramInfo.h"
#include "save/RtfWriter.h"
#include "save/SaveFileRules.h"
#include "save/TextFileWriter.h"

#include <QCoreApplication>
#include <QDir>

namespace Commands {

SaveOutcome SaveOutputToFile(QWidget* parent, SaveFileChooser& chooser, MessageBoxes& boxes, const QString& outputText)
{
    const std::optional<SaveChoice> choice = chooser.Choose(
        parent, Platform::ProgramFolder(), Save::SaveFileFilters(Save::TranslatedFilterDescriptions()));
    if (!choice)
        return SaveOutcome::Cancelled;
    const std::optional<Save::SaveTarget> target = Save::SaveTargetFor(choice->path, choice->filterIndex);
    if (!target)
        return SaveOutcome::NothingToSave;

    const int codePage = Platform::SystemAnsiCodePage();
    const std::optional<Save::WriteFailure> failure = target->format == Save::SaveFormat::Rtf
        ? Save::WriteRtfFile(target->path, outputText, codePage)
        : Save::WriteTextFile(target->path, outputText, codePage);
    if (failure) {
        // A save of fresh passwords that fails unnoticed loses them, so this one is told.
        boxes.Warn(parent, QCoreApplication::translate(SaveCommandContext, SaveFailedTitle),
                   QCoreApplication::translate(SaveCommandContext, SaveFailedText)
                       .arg(QDir::toNativeSeparators(target->path), failure->reason));
        return SaveOutcome::Failed;
    }
    return SaveOutcome::Saved;
}

} // namespace Commands
