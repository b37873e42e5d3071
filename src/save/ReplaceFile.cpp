#include "save/ReplaceFile.h"

#include <QtGlobal>

#include <stdexcept>
#include <string>

#ifdef Q_OS_UNIX
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace Save {

FileReplacement::FileReplacement(const QString& path) : file_(path)
{
    // Where no temporary file can be made beside the path, writing in place could leave
    // the old file emptied or cut short; failing is better than that.
    file_.setDirectWriteFallback(false);
}

std::optional<WriteFailure> FileReplacement::Open()
{
    // Unbuffered, so that every write reports its own failure: QSaveFile does not fail its
    // commit when flushing buffered bytes fails, and would rename a cut-short file into place.
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return WriteFailure{file_.errorString()};
    return std::nullopt;
}

std::optional<WriteFailure> FileReplacement::Write(const QByteArray& bytes)
{
    RequireOpen("Write");
    // A short write carries no reason; writing the rest again yields the system's one,
    // such as "File too large" or "No space left on device".
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 now = file_.write(bytes.constData() + written, bytes.size() - written);
        if (now < 0)
            return Abandon(file_.errorString());
        if (now == 0)
            return Abandon(QStringLiteral("No bytes could be written."));
        written += now;
    }
    return std::nullopt;
}

std::optional<WriteFailure> FileReplacement::Commit()
{
    RequireOpen("Commit");
#ifdef Q_OS_UNIX
    // Some file systems report a full disk only when the data reaches it; QSaveFile syncs
    // too but ignores the answer. EINVAL means the file cannot be synced at all.
    if (::fsync(file_.handle()) != 0 && errno != EINVAL)
        return Abandon(QString::fromLocal8Bit(std::strerror(errno)));
#endif
    // A failed commit has already removed the temporary file.
    if (!file_.commit())
        return WriteFailure{file_.errorString()};
    return std::nullopt;
}

void FileReplacement::RequireOpen(const char* step) const
{
    if (!file_.isOpen())
        throw std::logic_error(std::string("FileReplacement::") + step + " before a successful Open");
}

std::optional<WriteFailure> FileReplacement::Abandon(const QString& reason)
{
    // Makes a later Commit fail; the temporary file goes with the object.
    file_.cancelWriting();
    return WriteFailure{reason};
}

std::optional<WriteFailure> ReplaceFile(const QString& path, const QByteArray& content)
{
    FileReplacement replacement(path);
    if (auto failure = replacement.Open())
        return failure;
    if (auto failure = replacement.Write(content))
        return failure;
    return replacement.Commit();
}

} // namespace Save
