// SPDX-License-Identifier: MIT
// Where generate's text goes: standard output, or a file replaced whole once every line is
// written, so that a failed or stopped run leaves the file as it was.
#pragma once

#include "cli/Streams.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <memory>

namespace Cli {

class OutputSink {
public:
    virtual ~OutputSink() = default;

    // Each returns ExitDone to go on, or the exit status after its message. A sink keeps no
    // copy of what it is given past the call, and wipes the room it converts it in.
    virtual int Open() = 0;
    virtual int Write(QStringView text) = 0;
    // The same text given as UTF-8, which the sinks that write UTF-8 take as it is.
    virtual int WriteUtf8(QByteArrayView bytes) = 0;
    // Whether WriteUtf8 is the write that needs no conversion.
    virtual bool TakesUtf8() const = 0;
    virtual int Finish() = 0;
};

// Standard output in UTF-8.
std::unique_ptr<OutputSink> StandardOutputSink(Streams& streams, const QString& command);

// The path as the window's Save writes it: an RTF document when the name contains ".rtf",
// otherwise text in the locale's code page.
std::unique_ptr<OutputSink> WindowFileSink(Streams& streams, const QString& command, const QString& path);

// The path in UTF-8, whatever its name, for the formats that other programs import.
std::unique_ptr<OutputSink> Utf8FileSink(Streams& streams, const QString& command, const QString& path);

} // namespace Cli
