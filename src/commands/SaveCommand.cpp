// SPDX-License-Identifier: MIT
#include "commands/SaveCommand.h"

#include "commands/FirstSaveFolder.h"
#include "commands/MessageBoxes.h"
#include "commands/SaveFileChooser.h"
#include "platform/AnsiCodePage.h"
#include "save/OutputFileStream.h"
#include "save/SaveFileRules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace Commands {

namespace {

QString Translated(const char* text) { return QCoreApplication::translate(SaveCommandContext, text); }

// The dialog asked before replacing the file the user named; the extension rule may have
// named another one since. A folder cannot be replaced: the write's own warning says so.
bool MayReplace(MessageBoxes& boxes, const QString& chosenPath, const QString& targetPath)
{
    const QFileInfo target(targetPath);
    if (targetPath == chosenPath || !target.exists() || target.isDir())
        return true;
    return boxes.AskBeforeLoss(Translated(SaveBoxTitle), Translated(ReplaceQuestionText).arg(target.fileName()));
}

} // namespace

SaveOutcome SaveOutputToFile(SaveFileChooser& chooser, MessageBoxes& boxes, const QString& outputText)
{
    const QString firstFolder = FirstSaveFolder();
    const QStringList filters = Save::SaveFileFilters(Save::TranslatedFilterDescriptions());
    std::optional<Save::SaveTarget> target;
    for (;;) {
        const std::optional<SaveChoice> choice = chooser.Choose(firstFolder, filters);
        if (!choice)
            return SaveOutcome::Cancelled;
        target = Save::SaveTargetFor(choice->path, choice->filterIndex);
        if (!target)
            return SaveOutcome::NothingToSave;
        if (MayReplace(boxes, choice->path, target->path))
            break;
    }

    const int codePage = Platform::SystemAnsiCodePage();
    const std::optional<Save::WriteFailure> failure = Save::WriteOutputFile(target->path, outputText, target->format,
                                                                            codePage);
    if (failure) {
        // A save of fresh passwords that fails unnoticed loses them, so this one is told.
        boxes.Warn(Translated(SaveBoxTitle),
                   Translated(SaveFailedText).arg(QDir::toNativeSeparators(target->path), failure->reason));
        return SaveOutcome::Failed;
    }
    return SaveOutcome::Saved;
}

} // namespace Commands
