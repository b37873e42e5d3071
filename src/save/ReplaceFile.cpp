// SPDX-License-Identifier: MIT
#include "save/ReplaceFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <stdexcept>
#include <string>

namespace Save {

namespace {

constexpr const char* Context = "Save::FileReplacement";

// The kernel gives up on a chain of links after this many, as SYMLOOP_MAX allows.
constexpr int MostLinksFollowed = 40;

constexpr const char* PlantedLinkText = QT_TRANSLATE_NOOP(
    "Save::FileReplacement",
    "%1 is a symbolic link in a folder that anyone may write to, and it belongs neither to you "
    "nor to the folder's owner. Another user may have planted it, so it is not followed.");
constexpr const char* PlantedFileText = QT_TRANSLATE_NOOP(
    "Save::FileReplacement",
    "%1 belongs to another user and lies in a folder that anyone may write to. Another user may "
    "have planted it, so it is not replaced.");
constexpr const char* FolderText = QT_TRANSLATE_NOOP("Save::FileReplacement",
                                                     "%1 is a folder, not a regular file; it is left as it is.");
constexpr const char* FifoText = QT_TRANSLATE_NOOP(
    "Save::FileReplacement", "%1 is a named pipe (FIFO), not a regular file; it is left as it is.");
constexpr const char* DeviceText = QT_TRANSLATE_NOOP("Save::FileReplacement",
                                                     "%1 is a device, not a regular file; it is left as it is.");
constexpr const char* SocketText = QT_TRANSLATE_NOOP("Save::FileReplacement",
                                                     "%1 is a socket, not a regular file; it is left as it is.");
constexpr const char* NothingWrittenText = QT_TRANSLATE_NOOP("Save::FileReplacement", "No bytes could be written.");

QString Told(const char* text) { return QCoreApplication::translate(Context, text); }

QString Told(const char* text, const QByteArray& path)
{
    return Told(text).arg(QDir::toNativeSeparators(QFile::decodeName(path)));
}

QString SystemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

WriteFailure SystemFailure() { return WriteFailure{SystemReason(errno)}; }

QByteArray FolderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return ".";
    return slash == 0 ? QByteArray("/") : path.left(slash);
}

QByteArray NameOf(const QByteArray& path) { return path.mid(path.lastIndexOf('/') + 1); }

bool SharedWithEveryone(const struct stat& folder)
{
    return (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
}

// Whether another user may have planted the entry: it lies in a sticky, world-writable
// folder and belongs neither to this user nor to the folder's owner. The kernel's
// protected_symlinks rule (for a link, which is then not followed) and protected_regular
// rule (for a file, which is then not taken over) read alike, so one test serves both.
bool MayBePlanted(const struct stat& entry, const struct stat& folder)
{
    return entry.st_uid != ::geteuid() && SharedWithEveryone(folder) && entry.st_uid != folder.st_uid;
}

const char* NotRegularText(mode_t mode)
{
    switch (mode & S_IFMT) {
    case S_IFDIR:
        return FolderText;
    case S_IFIFO:
        return FifoText;
    case S_IFCHR:
    case S_IFBLK:
        return DeviceText;
    default:
        return SocketText;
    }
}

std::optional<QByteArray> ReadLink(const QByteArray& link, qint64 size)
{
    QByteArray target(qMax<qint64>(size, PATH_MAX) + 1, '\0');
    const ssize_t length = ::readlink(link.constData(), target.data(), size_t(target.size()));
    if (length < 0)
        return std::nullopt;
    if (length >= target.size()) {
        errno = ENAMETOOLONG;
        return std::nullopt;
    }
    target.truncate(length);
    return target.startsWith('/') ? target : FolderOf(link) + '/' + target;
}

} // namespace

FileReplacement::FileReplacement(const QString& path) : path_(path) {}

FileReplacement::~FileReplacement() { RemoveTemporary(); }

std::optional<WriteFailure> FileReplacement::Open()
{
    if (stage_ != Stage::Unopened)
        throw std::logic_error("FileReplacement::Open called twice");
    if (auto failure = FindTarget())
        return failure;

    // mkostemp makes the file with mode 0600 less the umask and never through a link, so
    // no one else can open it between its creation and the rename.
    QByteArray pattern = FolderOf(target_) + "/." + NameOf(target_) + ".XXXXXX";
    handle_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (handle_ < 0)
        return SystemFailure();
    temporary_ = pattern;
    stage_ = Stage::Open;
    return std::nullopt;
}

std::optional<WriteFailure> FileReplacement::FindTarget()
{
    QByteArray at = QFile::encodeName(path_);
    for (int linksFollowed = 0;; ++linksFollowed) {
        struct stat entry {};
        if (::lstat(at.constData(), &entry) != 0) {
            if (errno != ENOENT)
                return SystemFailure();
            // A new file; a missing folder shows when the temporary file cannot be made.
            target_ = at;
            return std::nullopt;
        }
        struct stat folder {};
        if (::stat(FolderOf(at).constData(), &folder) != 0)
            return SystemFailure();

        if (S_ISLNK(entry.st_mode)) {
            if (linksFollowed == MostLinksFollowed)
                return WriteFailure{SystemReason(ELOOP)};
            if (MayBePlanted(entry, folder))
                return WriteFailure{Told(PlantedLinkText, at)};
            std::optional<QByteArray> next = ReadLink(at, entry.st_size);
            if (!next)
                return SystemFailure();
            at = *next;
            continue;
        }
        if (!S_ISREG(entry.st_mode))
            return WriteFailure{Told(NotRegularText(entry.st_mode), at)};
        if (MayBePlanted(entry, folder))
            return WriteFailure{Told(PlantedFileText, at)};
        // The rename needs only the folder's permission; a read-only file is refused to
        // anyone but those the system lets write to it anyway.
        if (::faccessat(AT_FDCWD, at.constData(), W_OK, AT_EACCESS) != 0)
            return SystemFailure();
        target_ = at;
        kept_ = Attributes{entry.st_mode & mode_t(0777), entry.st_uid, entry.st_gid};
        return std::nullopt;
    }
}

std::optional<WriteFailure> FileReplacement::Write(const QByteArray& bytes)
{
    RequireWritable("Write");
    if (stage_ == Stage::Abandoned)
        return WriteFailure{abandonedFor_};
    // Unbuffered: every write reports its own failure, and a short write is continued,
    // so that the next attempt yields the system's reason, such as "File too large".
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t now = ::write(handle_, bytes.constData() + written, size_t(bytes.size() - written));
        if (now < 0 && errno == EINTR)
            continue;
        if (now < 0)
            return Abandon(SystemReason(errno));
        if (now == 0)
            return Abandon(Told(NothingWrittenText));
        written += now;
    }
    return std::nullopt;
}

std::optional<WriteFailure> FileReplacement::Commit()
{
    RequireWritable("Commit");
    if (stage_ == Stage::Abandoned)
        return WriteFailure{abandonedFor_};
    if (auto failure = KeepAttributes())
        return failure;
    // Some file systems report a full disk only when the data reaches it. EINVAL means
    // the file cannot be synced at all.
    if (::fsync(handle_) != 0 && errno != EINVAL)
        return Abandon(SystemReason(errno));
    const int handle = handle_;
    handle_ = -1;
    if (::close(handle) != 0)
        return Abandon(SystemReason(errno));
    if (::rename(temporary_.constData(), target_.constData()) != 0)
        return Abandon(SystemReason(errno));
    temporary_.clear();
    stage_ = Stage::Committed;
    return std::nullopt;
}

std::optional<WriteFailure> FileReplacement::KeepAttributes()
{
    if (!kept_)
        return std::nullopt;
    // Owner first: a change of owner clears the set-id bits that a mode might set. Only
    // root may give a file away; anyone else keeps the group where they belong to it,
    // and otherwise the replaced file becomes their own, as any new file of theirs would.
    if (::fchown(handle_, kept_->owner, kept_->group) != 0) {
        if (errno != EPERM)
            return Abandon(SystemReason(errno));
        if (::fchown(handle_, uid_t(-1), kept_->group) != 0 && errno != EPERM)
            return Abandon(SystemReason(errno));
    }
    if (::fchmod(handle_, kept_->permissions) != 0)
        return Abandon(SystemReason(errno));
    return std::nullopt;
}

void FileReplacement::RequireWritable(const char* step) const
{
    if (stage_ == Stage::Unopened || stage_ == Stage::Committed)
        throw std::logic_error(std::string("FileReplacement::") + step + " without an open replacement");
}

std::optional<WriteFailure> FileReplacement::Abandon(const QString& reason)
{
    RemoveTemporary();
    stage_ = Stage::Abandoned;
    abandonedFor_ = reason;
    return WriteFailure{reason};
}

void FileReplacement::RemoveTemporary()
{
    if (handle_ >= 0) {
        ::close(handle_);
        handle_ = -1;
    }
    if (!temporary_.isEmpty()) {
        ::unlink(temporary_.constData());
        temporary_.clear();
    }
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
