// SPDX-License-Identifier: MIT
#include "save/RtfWriter.h"

#include "save/OutputFileStream.h"
#include "save/RtfEncoder.h"

namespace Save {

// Builds the document in memory from one encoder's header, body and footer, and passes file saves
// on to WriteOutputFile.
QByteArray RtfDocument(const QString& text, int codePage)
{
    RtfEncoder encoder(codePage);
    QByteArray rtf;
    encoder.AppendHeader(rtf);
    const QStringView view(text);
    // One encoder takes the chunks in order: its memory of a final CR drops an LF opening the
    // next.
    for (qsizetype done = 0; done < view.size(); done += OutputChunkUnits)
        encoder.AppendBody(rtf, view.mid(done, OutputChunkUnits));
    encoder.AppendFooter(rtf);
    return rtf;
}

std::optional<WriteFailure> WriteRtfFile(const QString& path, const QString& text, int codePage)
{
    return WriteOutputFile(path, text, SaveFormat::Rtf, codePage);
}

} // namespace Save
