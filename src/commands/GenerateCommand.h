// SPDX-License-Identifier: MIT
// The Generate command: asks before clearing the output, makes the batch, reports the end.
#pragma once

#include "commands/GenerateBatch.h"
#include "commands/ParseAmount.h"

#include <QString>

class QWidget;

namespace Commands {

class BatchWatcher;
class MessageBoxes;
class OutputText;

// The boxes' texts in English, the source language; the command shows them translated.
inline constexpr const char* GenerateCommandContext = "Commands::GenerateCommand";
inline constexpr const char* ConfirmClearTitle = QT_TRANSLATE_NOOP("Commands::GenerateCommand", "Error");
inline constexpr const char* ConfirmClearText = QT_TRANSLATE_NOOP(
    "Commands::GenerateCommand", "Warning in text field is present some record!\r\nClear field?");
inline constexpr const char* CompleteTitle = QT_TRANSLATE_NOOP("Commands::GenerateCommand", "Password generator");
inline constexpr const char* CompleteText = QT_TRANSLATE_NOOP("Commands::GenerateCommand", "Complete!");
inline constexpr const char* AmountRefusedTitle = QT_TRANSLATE_NOOP("Commands::GenerateCommand", "Password generator");

// The warning shown for an amount text that was refused, naming what is accepted, translated.
QString AmountRefusedText(AmountProblem problem, const QString& amountText);

// What the command reads from the window's settings; none of them changes during a batch.
struct GenerateSettings {
    QString amountText;
    PasswordRequest request;
};

enum class GenerateOutcome {
    Declined,      // the output was not empty and the user did not agree to clear it
    AmountRefused, // the amount text was refused; nothing was generated
    Cancelled,     // the user stopped the batch; the lines made so far stay
    Completed,     // the batch ran to its end and "Complete!" was shown
    Abandoned,     // the program ended during the batch, which was stopped; the box is as cleared
};

// What the command works through: the boxes it shows, the generator and the progress.
// Without a watcher the batch runs on the calling thread and tells progress, if given;
// with one it runs on a thread of its own, which the watcher shows, and progress is unused.
struct GenerateDependencies {
    MessageBoxes& boxes;
    QWidget* parent; // of the message boxes
    const PasswordMaker& makePassword;
    BatchProgress* progress = nullptr;
    BatchWatcher* watcher = nullptr;
};

// The Click of Command1.
GenerateOutcome RunGenerateCommand(OutputText& output, const GenerateSettings& settings,
                                   const GenerateDependencies& dependencies);

} // namespace Commands
