// SPDX-License-Identifier: MIT
// Makes a batch of passwords into the output text, one line each, or into a sink of chunks.
#pragma once

#include "commands/OutputLine.h"
#include "commands/PasswordMaker.h"
#include "generator/PassType.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace Commands {

// What every line of one batch is made from.
struct PasswordRequest {
    Kernel::PassType type = 0;
    QString lengthText;
    bool withDigest = false;
};

// Told as the lines of a batch are made; a long batch shows it and lets the user stop.
class BatchProgress {
public:
    virtual ~BatchProgress() = default;

    // done lines of total are made; false stops the batch before the next line. A batch on
    // worker sources tells it once per chunk of lines, on any of its threads, one call at a
    // time; any other batch after every line, on the calling thread.
    virtual bool Advance(qint64 done, qint64 total) = 0;
};

struct BatchResult {
    QString text;           // the output text with the lines made appended
    qint64 lines = 0;       // how many lines were appended
    bool cancelled = false; // the progress stopped the batch before the end
};

// How many threads make the lines of a batch, with their digests: all cores, or a given number.
inline constexpr int DigestOnAllCores = 0;

// Appends count lines, each ending in CR LF, with the request's type and length text; the length
// text is read once. The maker decides how the lines are made:
// - a function, or the generator on one source: one line after another on the calling thread,
//   in line order, the digest of each computed right after its password;
// - the generator on worker sources: on up to `threads` threads at once, the calling thread
//   among them (DigestOnAllCores: as many as the machine has cores for this process), each with
//   a source of its own and digesting the passwords it makes; the lines come out in order, and
//   fewer threads run where the system gives fewer.
// The text grows in place, and each allocation it leaves is wiped first. A count of 0 returns
// the text unchanged and calls nothing; a negative count or a negative number of threads
// throws std::invalid_argument.
BatchResult GenerateBatch(QString outputText, qint64 count, const PasswordRequest& request,
                          const PasswordMaker& makePassword, BatchProgress* progress = nullptr,
                          int threads = DigestOnAllCores);

// Where the lines of a batch go as they are made: chunk after chunk of whole lines, in line
// order, one call at a time, on any of the batch's threads. A chunk is valid during Take only;
// it is wiped once the batch is done with it.
class BatchByteSink {
public:
    virtual ~BatchByteSink() = default;
    // The next lines as bytes, every password's character one byte (UTF-8 for a character
    // beyond ASCII, which only a function's password holds); false ends the batch.
    virtual bool Take(QByteArrayView lines) = 0;
};

class BatchTextSink {
public:
    virtual ~BatchTextSink() = default;
    // The next lines as UTF-16; false ends the batch.
    virtual bool Take(QStringView lines) = 0;
};

struct BatchRun {
    qint64 lines = 0;     // lines handed to the sink
    bool stopped = false; // the sink or the progress ended the batch before its last line
};

// The lines of GenerateBatch, each ending in `end`, into sink instead of a text; the memory a
// batch holds stays the same whatever the count.
BatchRun GenerateBatchInto(BatchByteSink& sink, qint64 count, const PasswordRequest& request, LineEnd end,
                           const PasswordMaker& makePassword, BatchProgress* progress = nullptr,
                           int threads = DigestOnAllCores);
BatchRun GenerateBatchInto(BatchTextSink& sink, qint64 count, const PasswordRequest& request, LineEnd end,
                           const PasswordMaker& makePassword, BatchProgress* progress = nullptr,
                           int threads = DigestOnAllCores);

} // namespace Commands
