// SPDX-License-Identifier: MIT
// The standard streams of a command-line run: the process's own, or buffers in tests.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace Cli {

enum class WriteOutcome {
    Written,    // every byte was taken
    ReaderGone, // standard output is a pipe whose reader has closed it
    Failed,     // any other failure, such as a full disk
};

struct WriteResult {
    WriteOutcome outcome = WriteOutcome::Written;
    QString reason; // the system's account, for Failed
};

struct ReadResult {
    QByteArray bytes;
    QString failure; // empty when everything could be read
};

class Streams {
public:
    virtual ~Streams() = default;

    virtual WriteResult WriteOut(QByteArrayView bytes) = 0;
    // A message the user should see; nothing more can be done when it fails.
    virtual void WriteErr(QByteArrayView bytes) = 0;
    // All of standard input, up to its end.
    virtual ReadResult ReadAllIn() = 0;
    // Whether standard error is a terminal, where a progress line may be rewritten in place.
    virtual bool ErrIsTerminal() const = 0;
};

} // namespace Cli
