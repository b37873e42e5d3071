// SPDX-License-Identifier: MIT
// Looks at files and folders as a test sees them: whole contents, listings with sizes, open
// handles, a snapshot of kinds, modes and owners, and a file-size limit that stands in for a
// full disk.
#pragma once

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

namespace Testing {

inline QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

inline void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("the test could not prepare " + path.toStdString());
}

// Everything in a folder and below it, with sizes, so a leftover temporary file shows.
inline QStringList Listing(const QString& folder)
{
    QStringList entries;
    const QDir dir(folder);
    for (const QFileInfo& info :
         dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        entries << QStringLiteral("%1 %2").arg(info.fileName()).arg(info.isDir() ? -1 : info.size());
        if (info.isDir() && !info.isSymLink())
            for (const QString& inner : Listing(info.filePath()))
                entries << info.fileName() + u'/' + inner;
    }
    return entries;
}

// One entry as lstat sees it: kind, permission bits, owner and group, size, and a digest of
// a regular file's content or a link's target. A FIFO or device is never opened.
inline QString EntryState(const QString& path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return QStringLiteral("missing");
    QString what;
    if (S_ISREG(info.st_mode))
        what = QString::fromLatin1(
            QCryptographicHash::hash(ReadAll(path), QCryptographicHash::Sha256).toHex().left(16));
    else if (S_ISLNK(info.st_mode))
        what = QStringLiteral("-> ") + QFile::symLinkTarget(path);
    else if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        what = QStringLiteral("device %1:%2").arg(major(info.st_rdev)).arg(minor(info.st_rdev));
    return QStringLiteral("%1 %2 %3:%4 %5 %6")
        .arg(info.st_mode & S_IFMT, 0, 8)
        .arg(info.st_mode & 07777, 4, 8, QLatin1Char('0'))
        .arg(info.st_uid)
        .arg(info.st_gid)
        .arg(S_ISREG(info.st_mode) ? qint64(info.st_size) : 0)
        .arg(what);
}

// EntryState of everything in a folder and below it, by name: what a save could change.
inline QStringList Snapshot(const QString& folder)
{
    QStringList entries;
    const QDir dir(folder);
    for (const QFileInfo& info :
         dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        entries << info.fileName() + u' ' + EntryState(info.filePath());
        if (info.isDir() && !info.isSymLink())
            for (const QString& inner : Snapshot(info.filePath()))
                entries << info.fileName() + u'/' + inner;
    }
    return entries;
}

inline int OpenHandles()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::System | QDir::Files).size());
}

// Lowers the largest file this process may write, as a full disk would stop it; a write
// past it fails with EFBIG instead of raising SIGXFSZ. Both are restored on the way out.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        if (getrlimit(RLIMIT_FSIZE, &saved_) != 0)
            throw std::runtime_error("getrlimit failed");
        savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        lowered.rlim_cur = bytes;
        if (setrlimit(RLIMIT_FSIZE, &lowered) != 0)
            throw std::runtime_error("setrlimit failed");
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, savedHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*savedHandler_)(int) = nullptr;
};

} // namespace Testing
