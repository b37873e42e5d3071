// SPDX-License-Identifier: MIT
#include "save/TextFileWriter.h"

#include "save/OutputFileStream.h"

namespace Save {

std::optional<WriteFailure> WriteTextFile(const QString& path, const QString& text, int codePage)
{
    // The text's bytes and nothing else: no byte-order mark, no header, and no CR LF after
    // the text, whose own lines already end in CR LF.
    return WriteOutputFile(path, text, SaveFormat::PlainText, codePage);
}

} // namespace Save
