// SPDX-License-Identifier: MIT
// The Generate command: asks before clearing the output, makes the batch, reports the end.
#pragma once

#include "commands/GenerateBatch.h"
#include "commands/ParseAmount.h"

#include <QString>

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

// What the command works through: the boxes it shows, the generator, and the watcher that
// shows the batch, which runs on a thread of its own.
struct GenerateDependencies {
    MessageBoxes& boxes;
    const PasswordMaker& makePassword;
    BatchWatcher& watcher;
};

// What a click of Generate runs: asks before the output is cleared, reads the amount, makes
// the batch into the output and says "Complete!". What the batch throws comes out of here,
// after the watcher has closed.
GenerateOutcome RunGenerateCommand(OutputText& output, const GenerateSettings& settings,
                                   const GenerateDependencies& dependencies);

} // namespace Commands
