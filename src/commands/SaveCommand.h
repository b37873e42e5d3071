// Saves the output box's text as plain text or RTF to a file the user picks.
#pragma once

#include <QString>

class QWidget;

namespace Commands {

class MessageBoxes;
class SaveFileChooser;

// The warning shown when a save fails, in English, the source language; the command shows it
// translated. %1 is the path, %2 the system's reason.
inline constexpr const char* SaveCommandContext = "Commands::SaveCommand";
inline constexpr const char* SaveFailedTitle = QT_TRANSLATE_NOOP("Commands::SaveCommand", "Save to file");
inline constexpr const char* SaveFailedText = QT_TRANSLATE_NOOP("Commands::SaveCommand",
                                                                "The file \"%1\" could not be saved.\n\n%2");

enum class SaveOutcome {
    Saved,
    Cancelled,     // the user closed the dialog without a file
    NothingToSave, // the selected filter has no rule: nothing written, nothing shown
    Failed,        // the file could not be written; one warning box said why
};

// Asks for a file starting in the program's folder, then writes the text as the selected
// filter says. Success and cancel show nothing; a failure shows one warning and leaves any
// existing file as it was.
SaveOutcome SaveOutputToFile(QWidget* parent, SaveFileChooser& chooser, MessageBoxes& boxes, const QString& outputText);

} // namespace Commands
