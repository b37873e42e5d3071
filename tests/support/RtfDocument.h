// SPDX-License-Identifier: MIT
// The whole RTF document of a text, in memory, encoded in the chunks a file save takes:
// for tests, benchmarks and fuzzers that look at the bytes without a file.
#pragma once

#include "save/OutputFileStream.h"
#include "save/RtfEncoder.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace Testing {

// Throws std::invalid_argument for a code page that is not an ANSI code page.
inline QByteArray RtfDocument(const QString& text, int codePage)
{
    Save::RtfEncoder encoder(codePage);
    QByteArray rtf;
    encoder.AppendHeader(rtf);
    const QStringView view(text);
    for (qsizetype done = 0; done < view.size(); done += Save::OutputChunkUnits)
        encoder.AppendBody(rtf, view.mid(done, Save::OutputChunkUnits));
    encoder.AppendFooter(rtf);
    return rtf;
}

} // namespace Testing
