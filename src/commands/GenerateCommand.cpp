#include "commands/GenerateCommand.h"

#include "commands/MessageBoxes.h"
#include "commands/OutputText.h"

#include <QCoreApplication>
#include <QLocale>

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
        if (!dependencies.boxes.AskYesNo(dependencies.parent, Translated(ConfirmClearTitle),
                                         Translated(ConfirmClearText)))
            return GenerateOutcome::Declined;
        output.SetText(QString());
    }

    const ParsedAmount amount = ParseAmount(settings.amountText);
    if (!amount.ok()) {
        dependencies.boxes.Warn(dependencies.parent, Translated(AmountRefusedTitle),
                                AmountRefusedText(amount.problem, settings.amountText));
        return GenerateOutcome::AmountRefused;
    }

    BatchResult batch = GenerateBatch(output.Text(), amount.count, settings.request, dependencies.makePassword,
                                      dependencies.progress);
    // Step 1 left the box empty, so an empty batch has nothing to write.
    if (batch.lines > 0)
        output.SetText(batch.text);
    if (batch.cancelled)
        return GenerateOutcome::Cancelled;

    dependencies.boxes.Inform(dependencies.parent, Translated(CompleteTitle), Translated(CompleteText));
    return GenerateOutcome::Completed;
}

} // namespace Commands
