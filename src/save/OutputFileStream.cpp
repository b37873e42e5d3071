// SPDX-License-Identifier: MIT
#include "save/OutputFileStream.h"

#include "platform/AnsiCodePage.h"
#include "platform/WipeMemory.h"

#include <utility>

namespace Save {

namespace {

// The room a chunk's bytes are written into, reused from chunk to chunk so that no copy of
// its passwords is freed unwiped; a room too small is wiped before a larger one replaces it.
void MakeRoom(QByteArray& bytes, qsizetype size)
{
    // Capacity alone is not enough: resizing an array that shares its data would detach into a new
    // allocation, outside the room checked here.
    if (bytes.isDetached() && bytes.capacity() >= size)
        return;
    Platform::WipeUnsharedBytes(bytes);
    // Emptied first, so that reserve has no old content to copy into the new room.
    bytes = QByteArray();
    bytes.reserve(size);
}

} // namespace

OutputFileStream::OutputFileStream(const QString& path, SaveFormat format, int codePage)
    : file_(path)
    , format_(format)
    , codePage_(codePage)
    , rtf_(codePage)
{
}

OutputFileStream::OutputFileStream(NativePath path, SaveFormat format, int codePage)
    : file_(std::move(path))
    , format_(format)
    , codePage_(codePage)
    , rtf_(codePage)
{
}

OutputFileStream::~OutputFileStream() { Platform::WipeUnsharedBytes(bytes_); }

std::optional<WriteFailure> OutputFileStream::Open()
{
    if (auto failure = file_.Open())
        return failure;
    if (format_ != SaveFormat::Rtf)
        return std::nullopt;
    bytes_.resize(0);
    rtf_.AppendHeader(bytes_);
    return file_.Write(bytes_);
}

std::optional<WriteFailure> OutputFileStream::Write(QStringView text)
{
    if (format_ == SaveFormat::Rtf) {
        // Room for the longest encoding, since an append that outgrew it would reallocate and free
        // the old bytes unwiped.
        MakeRoom(bytes_, text.size() * RtfMostBytesPerUnit);
        bytes_.resize(0);
        rtf_.AppendBody(bytes_, text);
    } else {
        MakeRoom(bytes_, text.size());
        bytes_.resize(text.size());
        Platform::WriteAnsiBytes(text, codePage_, bytes_.data());
    }
    // An empty plain text succeeds here without reaching file_.
    if (bytes_.isEmpty())
        return std::nullopt;
    return file_.Write(bytes_);
}

std::optional<WriteFailure> OutputFileStream::Commit()
{
    // The footer has to be in the temporary file before file_.Commit renames that file over the
    // target.
    if (format_ == SaveFormat::Rtf) {
        bytes_.resize(0);
        rtf_.AppendFooter(bytes_);
        if (auto failure = file_.Write(bytes_))
            return failure;
    }
    return file_.Commit();
}

std::optional<WriteFailure> WriteOutputFile(const QString& path, QStringView text, SaveFormat format, int codePage)
{
    OutputFileStream stream(path, format, codePage);
    if (auto failure = stream.Open())
        return failure;
    // mid cuts the last chunk short: 150000 units go out as 65536, 65536 and 18928. Empty text
    // skips the loop, yet Open and Commit still replace the file.
    for (qsizetype done = 0; done < text.size(); done += OutputChunkUnits) {
        if (auto failure = stream.Write(text.mid(done, OutputChunkUnits)))
            return failure;
    }
    return stream.Commit();
}

} // namespace Save
