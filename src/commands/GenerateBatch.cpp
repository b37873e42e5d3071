#include "commands/GenerateBatch.h"

#include "commands/OutputLine.h"

#include <stdexcept>

namespace Commands {

BatchResult GenerateBatch(QString outputText, qint64 count, const PasswordRequest& request,
                          const PasswordMaker& makePassword, BatchProgress* progress)
{
    if (count < 0)
        throw std::invalid_argument("GenerateBatch: the count must be 0 or more");
    if (!makePassword)
        throw std::invalid_argument("GenerateBatch: no password maker");

    BatchResult result;
    for (qint64 done = 0; done < count;) {
        AppendOutputLine(outputText, makePassword(request.type, request.lengthText), request.withDigest);
        ++done;
        result.lines = done;
        if (progress && !progress->Advance(done, count)) {
            result.cancelled = done < count;
            break;
        }
    }
    result.text = std::move(outputText);
    return result;
}

} // namespace Commands
