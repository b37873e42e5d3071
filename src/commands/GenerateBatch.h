// SPDX-License-Identifier: MIT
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

// How many threads compute the digests of a batch: all cores, or a given number.
inline constexpr int DigestOnAllCores = 0;

// Appends count lines, each from one call of makePassword with the request's type and length
// text; the calls are made one after another on the calling thread, in line order. With the
// digest option the digests are then computed on digestThreads threads (DigestOnAllCores: as
// many as the machine has cores) into the text, sized once for all lines; the text is the
// same whatever the number of threads. The time grows with the number of lines. A count of 0
// returns the text unchanged and calls nothing; a negative count or a negative number of
// threads throws std::invalid_argument.
BatchResult GenerateBatch(QString outputText, qint64 count, const PasswordRequest& request,
                          const PasswordMaker& makePassword, BatchProgress* progress = nullptr,
                          int digestThreads = DigestOnAllCores);

} // namespace Commands
