/*
 * Runs one generate command from start to end: it asks before clearing a filled box, parses the
 * amount, makes the batch, writes it to the box and reports. Each early return names the step that
 * ended the run. The box is cleared before the amount is parsed, so a refused amount leaves it
 * empty.
 */
#include "ui/GenerateCommand.h"

#include "ui/MessageBoxes.h"
#include "ui/OutputText.h"

#include <QLocale>

#include <stdexcept>

namespace Ui {

namespace {

// A pasted page of text would otherwise fill the whole warning.
constexpr qsizetype QuotedAmountLength = 40;

QString Quoted(const QString& amountText)
{
    if (amountText.size() <= QuotedAmountLength)
        return amountText;
    // A text of 41 characters is quoted as its first 40 and three dots.
    return amountText.left(QuotedAmountLength) + QStringLiteral("...");
}

} // namespace

// Call it only with a problem ParseAmount has reported: None throws.
QString AmountRefusedText(AmountProblem problem, const QString& text)
{
    const QString amountText = Quoted(text);
    const QLocale locale = QLocale::system();
    const QString accepted = QStringLiteral("Enter a number of passwords from 0 to %1, such as 5.")
                                 .arg(locale.toString(static_cast<qint64>(AmountLimit)));
    switch (problem) {
    case AmountProblem::NotANumber:
        // One arg call fills both places, so a %2 typed by the user is quoted as it stands and not
        // filled in.
        return QStringLiteral("The amount of passwords \"%1\" is not a number.\r\n%2").arg(amountText, accepted);
    case AmountProblem::AboveLimit:
        return QStringLiteral("The amount of passwords \"%1\" is more than one batch can make.\r\n%2")
            .arg(amountText, accepted);
    case AmountProblem::None:
        break;
    }
    throw std::invalid_argument("AmountRefusedText: the amount was not refused");
}

GenerateOutcome RunGenerateCommand(OutputText& output, const GenerateSettings& settings, const GenerateSeams& seams)
{
    if (!output.Text().isEmpty()) {
        if (!seams.boxes.AskYesNo(seams.parent, QString::fromLatin1(ConfirmClearTitle),
                                  QString::fromLatin1(ConfirmClearText)))
            return GenerateOutcome::Declined;
        output.SetText(QString());
    }

    const ParsedAmount amount = ParseAmount(settings.amountText);
    if (!amount.ok()) {
        seams.boxes.Warn(seams.parent, QString::fromLatin1(AmountRefusedTitle),
                         AmountRefusedText(amount.problem, settings.amountText));
        return GenerateOutcome::AmountRefused;
    }

    BatchResult batch = GenerateBatch(output.Text(), amount.value, settings.type, settings.lengthText,
                                      settings.withDigest, seams.makePassword, seams.progress);
    // Step 1 left the box empty, so an empty batch has nothing to write.
    if (batch.lines > 0)
        output.SetText(batch.text);
    // Lines made before the cancel are already in the box; only the completion message is left
    // out.
    if (batch.cancelled)
        return GenerateOutcome::Cancelled;

    seams.boxes.Inform(seams.parent, QString::fromLatin1(CompleteTitle), QString::fromLatin1(CompleteText));
    return GenerateOutcome::Completed;
}

} // namespace Ui
