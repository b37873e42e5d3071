// SPDX-License-Identifier: MIT
#include "commands/GenerateCommand.h"

#include "commands/BackgroundBatch.h"
#include "commands/BatchWatcher.h"
#include "commands/MessageBoxes.h"
#include "commands/OutputText.h"
#include "platform/WipeMemory.h"

#include <QCoreApplication>
#include <QLocale>
#include <QScopeGuard>

#include <stdexcept>

namespace Commands {

namespace {

// A pasted page of text would otherwise fill the whole warning.
constexpr qsizetype QuotedAmountLength = 40;

QString Quoted(const QString& amountText)
{
    if (amountText.size() <= QuotedAmountLength)
        return amountText;
    return amountText.left(QuotedAmountLength) + QStringLiteral("...");
}

QString Translated(const char* text) { return QCoreApplication::translate(GenerateCommandContext, text); }

// The batch on a thread of its own, shown by the watcher until its lines are in the box;
// Completed when nothing stopped it. The box was emptied before, or was empty, so the
// batch's text is all that it will hold.
GenerateOutcome RunWatchedBatch(OutputText& output, qint64 count, const PasswordRequest& request,
                                const GenerateDependencies& dependencies)
{
    BatchWatcher& watcher = dependencies.watcher;
    {
        // Also when the batch failed: its failure is shown after the progress has gone.
        const auto closing = qScopeGuard([&watcher] { watcher.Close(); });
        BatchResult batch;
        std::unique_ptr<PreparedText> prepared;
        // A text that does not go into the box (the program is ending, or the hand-over
        // failed) is wiped; once in the box it is shared, and the box wipes it in its time.
        const auto wipe = qScopeGuard([&batch] { Platform::WipeUnsharedText(batch.text); });
        {
            BackgroundBatch running(count, request, dependencies.makePassword, output.Preparer());
            watcher.WaitFor(running);
            batch = running.TakeResult();
            prepared = running.TakePrepared();
        }
        if (watcher.StopReason() != BatchWatcher::Stop::Quitting && batch.lines > 0) {
            watcher.HandOver([&] {
                output.SetPreparedText(batch.text, std::move(prepared));
                // The box holds the text now; the one copy it shares goes with it.
                batch.text = QString();
            });
        }
    }
    switch (watcher.StopReason()) {
    case BatchWatcher::Stop::None:
        return GenerateOutcome::Completed;
    case BatchWatcher::Stop::Cancelled:
        return GenerateOutcome::Cancelled;
    case BatchWatcher::Stop::Quitting:
        return GenerateOutcome::Abandoned;
    }
    throw std::logic_error("RunWatchedBatch: unknown stop");
}

} // namespace

QString AmountRefusedText(AmountProblem problem, const QString& text)
{
    const QString amountText = Quoted(text);
    const QLocale locale = QLocale::system();
    const QString accepted = QCoreApplication::translate("Commands::GenerateCommand",
                                                         "Enter a number of passwords from 0 to %1, such as 5.")
                                 .arg(locale.toString(AmountLimit));
    switch (problem) {
    case AmountProblem::NotANumber:
        return QCoreApplication::translate("Commands::GenerateCommand",
                                           "The amount of passwords \"%1\" is not a number.\r\n%2")
            .arg(amountText, accepted);
    case AmountProblem::AboveLimit:
        return QCoreApplication::translate("Commands::GenerateCommand",
                                           "The amount of passwords \"%1\" is more than one batch can make.\r\n%2")
            .arg(amountText, accepted);
    case AmountProblem::None:
        break;
    }
    throw std::invalid_argument("AmountRefusedText: the amount was not refused");
}

GenerateOutcome RunGenerateCommand(OutputText& output, const GenerateSettings& settings,
                                   const GenerateDependencies& dependencies)
{
    if (!output.Text().isEmpty()) {
        if (!dependencies.boxes.AskYesNo(Translated(ConfirmClearTitle), Translated(ConfirmClearText)))
            return GenerateOutcome::Declined;
        output.SetText(QString());
    }

    const ParsedAmount amount = ParseAmount(settings.amountText);
    if (!amount.ok()) {
        dependencies.boxes.Warn(Translated(AmountRefusedTitle), AmountRefusedText(amount.problem, settings.amountText));
        return GenerateOutcome::AmountRefused;
    }

    const GenerateOutcome outcome = RunWatchedBatch(output, amount.count, settings.request, dependencies);
    if (outcome != GenerateOutcome::Completed)
        return outcome;
    dependencies.boxes.Inform(Translated(CompleteTitle), Translated(CompleteText));
    return GenerateOutcome::Completed;
}

} // namespace Commands
