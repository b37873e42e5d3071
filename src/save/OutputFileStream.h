// SPDX-License-Identifier: MIT
// Writes text to a file in chunks, as plain text or RTF, replacing the file atomically.
#pragma once

#include "save/NativePath.h"
#include "save/ReplaceFile.h"
#include "save/RtfEncoder.h"
#include "save/SaveFileRules.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

namespace Save {

// The bytes of one chunk are encoded and written before the next is taken, so a text of
// any length needs no second whole copy. Open, Write as often as needed, Commit; after any
// failure, or without Commit, the file at the path stays as it was. Plain text is each
// UTF-16 unit as one byte of the code page ("?" where it has none), with no byte-order
// mark, header or line break of its own; RTF is the document of RtfEncoder.
class OutputFileStream {
public:
    // Throws std::invalid_argument for a code page that is not an ANSI code page.
    OutputFileStream(const QString& path, SaveFormat format, int codePage);
    // The same for a path of exact bytes, such as a name from the command line.
    OutputFileStream(NativePath path, SaveFormat format, int codePage);
    // The last chunk's bytes, which hold passwords, are wiped.
    ~OutputFileStream();
    OutputFileStream(const OutputFileStream&) = delete;
    OutputFileStream& operator=(const OutputFileStream&) = delete;

    [[nodiscard]] std::optional<WriteFailure> Open();
    [[nodiscard]] std::optional<WriteFailure> Write(QStringView text);
    [[nodiscard]] std::optional<WriteFailure> Commit();

private:
    FileReplacement file_;
    SaveFormat format_;
    int codePage_;
    RtfEncoder rtf_;
    QByteArray bytes_; // one chunk's bytes, reused so that its room is allocated once; wiped at the end
};

// How many UTF-16 units one write of a whole text takes at a time.
inline constexpr qsizetype OutputChunkUnits = qsizetype(64) * 1024;

// The whole text through one OutputFileStream, OutputChunkUnits at a time.
[[nodiscard]] std::optional<WriteFailure> WriteOutputFile(const QString& path, QStringView text, SaveFormat format,
                                                          int codePage);

} // namespace Save
