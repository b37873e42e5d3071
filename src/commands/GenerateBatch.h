// Makes a batch of passwords into the output text, one line each.
#pragma once

#include "commands/PasswordMaker.h"
#include "generator/PassType.h"

#include <QString>

namespace Commands {

// What every line of one batch is made from.
struct PasswordRequest {
    Kernel::PassType type = 0;
    QString lengthText;
    bool withDigest = false;
};

// Told after every line of a batch; a long batch shows it and lets the user stop.
class BatchProgress {
public:
    virtual ~BatchProgress() = default;

    // done lines of total are made; false stops the batch before the next line.
    virtual bool Advance(qint64 done, qint64 total) = 0;
};

struct BatchResult {
    QString text;           // the output text with the lines made appended
    qint64 lines = 0;       // how many lines were appended
    bool cancelled = false; // the progress stopped the batch before the end
};

// Appends count lines, each from one call of makePassword with the request's type and length
// text. The text is built once, so the time grows with the number of lines. A count of 0
// returns the text unchanged and calls nothing; a negative count throws std::invalid_argument.
BatchResult GenerateBatch(QString outputText, qint64 count, const PasswordRequest& request,
                          const PasswordMaker& makePassword, BatchProgress* progress = nullptr);

} // namespace Commands
