/*
 * Builds the batch in its own copy of the output text, one password to a line, and asks the
 * progress after each line whether to go on.
 */
#include "ui/GenerateBatch.h"

#include "generator/GeneratePassword.h"
#include "ui/OutputLine.h"

#include <cmath>
#include <stdexcept>

namespace Ui {

PasswordMaker SystemPasswordMaker()
{
    return [](Kernel::PassType type, const QString& lengthText) { return Kernel::GeneratePassword(type, lengthText); };
}

BatchResult GenerateBatch(QString outputText, double amount, Kernel::PassType type, const QString& lengthText,
                          bool withDigest, const PasswordMaker& makePassword, BatchProgress* progress)
{
    // Put as a negation so that NaN is refused too. Up to 9e15, which is below 2^53, a double
    // holds each whole number exactly and fits a qint64.
    if (!(amount >= 0) || amount != std::floor(amount) || amount > 9e15)
        throw std::invalid_argument("GenerateBatch: the amount must be a whole number, 0 or more");
    if (!makePassword)
        throw std::invalid_argument("GenerateBatch: no password maker");

    const auto total = static_cast<qint64>(amount);
    BatchResult result;
    for (qint64 done = 0; done < total;) {
        AppendOutputLine(outputText, makePassword(type, lengthText), withDigest);
        ++done;
        result.lines = done;
        if (progress && !progress->Advance(done, total)) {
            // A stop asked for after the last line, say 5 of 5, is no cancel: the batch is whole.
            result.cancelled = done < total;
            break;
        }
    }
    result.text = std::move(outputText);
    return result;
}

} // namespace Ui
