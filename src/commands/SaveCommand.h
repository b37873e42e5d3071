// SPDX-License-Identifier: MIT
// Saves the output box's text as plain text or RTF to a file the user picks.
#pragma once

#include <QString>
#include <QtGlobal>

namespace Commands {

class MessageBoxes;
class SaveFileChooser;

// The command's boxes, in English, the source language; the command shows them translated.
inline constexpr const char* SaveCommandContext = "Commands::SaveCommand";
// The title of both boxes below.
inline constexpr const char* SaveBoxTitle = QT_TRANSLATE_NOOP("Commands::SaveCommand", "Save to file");
// The warning shown when a save fails: %1 is the path, %2 the system's reason.
inline constexpr const char* SaveFailedText = QT_TRANSLATE_NOOP("Commands::SaveCommand",
                                                                "The file \"%1\" could not be saved.\n\n%2");

// Asked when the extension rule turned the chosen name into one of an existing file, which
// the dialog's own question did not cover: %1 is that file's name.
inline constexpr const char* ReplaceQuestionText = QT_TRANSLATE_NOOP("Commands::SaveCommand",
                                                                     "%1 already exists.\nDo you want to replace it?");

enum class SaveOutcome {
    Saved,
    Cancelled,     // the user closed the dialog without a file
    NothingToSave, // the selected filter has no rule: nothing written, nothing shown
    Failed,        // the file could not be written; one warning box said why
};

// Asks for a file, the first time in FirstSaveFolder(), then writes the text as the selected
// filter says. A No to the replace question shows the chooser again. Success and cancel show
// nothing; a failure shows one warning and leaves any existing file as it was.
SaveOutcome SaveOutputToFile(SaveFileChooser& chooser, MessageBoxes& boxes, const QString& outputText);

} // namespace Commands
