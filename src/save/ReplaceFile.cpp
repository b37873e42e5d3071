// SPDX-License-Identifier: MIT
#include "save/ReplaceFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace Save {

namespace {

constexpr const char* Context = "Save::FileReplacement";

// The kernel gives up on a chain of links after this many, as SYMLOOP_MAX allows.
constexpr int MostLinksFollowed = 40;

// The temporary file's name: a fixed prefix and random letters and digits, the same length
// for any target, so that a target name of any length the file system allows can be saved.
constexpr char TemporaryPrefix[] = ".vornak-";
constexpr int TemporaryRandomLength = 10;
constexpr char TemporaryAlphabet[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
static_assert(sizeof TemporaryPrefix - 1 + TemporaryRandomLength < PendingNameRoom);
// Another file of a random name is a rare accident; this many in a row, a folder that is full.
constexpr int MostTemporaryNames = 64;

// Opens a name within a folder as itself, whatever it is: a link is not followed, and a
// folder needs only the right to search it. Later steps use the descriptor, not the name.
constexpr int LookUpFlags = O_PATH | O_NOFOLLOW | O_CLOEXEC;

constexpr const char* PlantedLinkText = QT_TRANSLATE_NOOP(
    "Save::FileReplacement",
    "%1 is a symbolic link in a folder that anyone may write to, and it belongs neither to you "
    "nor to the folder's owner. Another user may have planted it, so it is not followed.");
constexpr const char* PlantedFileText = QT_TRANSLATE_NOOP(
    "Save::FileReplacement",
    "%1 belongs to another user and lies in a folder that anyone may write to. Another user may "
    "have planted it, so it is not replaced.");
constexpr const char* PlantedHardLinkText = QT_TRANSLATE_NOOP(
    "Save::FileReplacement",
    "%1 has more than one name (hard link) and lies in a folder that anyone may write to. Another "
    "user may have linked it there, so it is not replaced.");
constexpr const char* InexactNameText = QT_TRANSLATE_NOOP(
    "Save::FileReplacement",
    "%1 contains the character U+FFFD, which stands for bytes of a name that are not valid UTF-8, "
    "so which file it names is not known; nothing is written.");
constexpr const char* FolderText = QT_TRANSLATE_NOOP("Save::FileReplacement",
                                                     "%1 is a folder, not a regular file; it is left as it is.");
constexpr const char* FifoText = QT_TRANSLATE_NOOP(
    "Save::FileReplacement", "%1 is a named pipe (FIFO), not a regular file; it is left as it is.");
constexpr const char* DeviceText = QT_TRANSLATE_NOOP("Save::FileReplacement",
                                                     "%1 is a device, not a regular file; it is left as it is.");
constexpr const char* SocketText = QT_TRANSLATE_NOOP("Save::FileReplacement",
                                                     "%1 is a socket, not a regular file; it is left as it is.");
constexpr const char* NothingWrittenText = QT_TRANSLATE_NOOP("Save::FileReplacement", "No bytes could be written.");
constexpr const char* PermissionsNotKeptText = QT_TRANSLATE_NOOP(
    "Save::FileReplacement",
    "The file was replaced, but its old permissions could not be set again, so only its owner "
    "may read it: %1");

QString Told(const char* text) { return QCoreApplication::translate(Context, text); }

QString Told(const char* text, const QByteArray& path) { return Told(text).arg(ShownPath(path)); }

QString SystemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

WriteFailure SystemFailure() { return WriteFailure{SystemReason(errno)}; }

bool SharedWithEveryone(const struct stat& folder)
{
    return (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
}

// The kernel's protected_symlinks and protected_regular rules: in a sticky, world-writable
// folder a link is followed, and a file taken over, only when it is the user's own or
// belongs to the folder's owner.
bool MayTakeOver(const struct stat& entry, const struct stat& folder)
{
    return entry.st_uid == ::geteuid() || !SharedWithEveryone(folder) || entry.st_uid == folder.st_uid;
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

// A folder's path and a name in it, as a message shows them.
QByteArray Joined(const QByteArray& folder, const QByteArray& name)
{
    if (folder.isEmpty())
        return name;
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

// The names still to walk, the next one last. A path that ends in "/" names a folder, which
// the "." after its last name makes the walk check.
void PushNames(std::vector<QByteArray>& names, const QByteArray& path)
{
    if (path.endsWith('/') && path.size() > 1)
        names.emplace_back(".");
    const QList<QByteArray> parts = path.split('/');
    for (auto part = parts.rbegin(); part != parts.rend(); ++part)
        if (!part->isEmpty())
            names.push_back(*part);
}

// The target of the link that the descriptor was opened on with O_PATH and O_NOFOLLOW.
std::optional<QByteArray> ReadLink(int link, qint64 size)
{
    QByteArray target(qMax<qint64>(size, PATH_MAX) + 1, '\0');
    const ssize_t length = ::readlinkat(link, "", target.data(), size_t(target.size()));
    if (length < 0)
        return std::nullopt;
    if (length >= target.size()) {
        errno = ENAMETOOLONG;
        return std::nullopt;
    }
    target.truncate(length);
    return target;
}

QByteArray RandomTemporaryName()
{
    QByteArray name(TemporaryPrefix);
    QRandomGenerator* random = QRandomGenerator::system();
    for (int i = 0; i < TemporaryRandomLength; ++i)
        name += TemporaryAlphabet[random->bounded(int(sizeof TemporaryAlphabet - 1))];
    return name;
}

} // namespace

FileReplacement::FileReplacement(const QString& path, StepHook hook) : hook_(std::move(hook))
{
    if (std::optional<NativePath> exact = ExactNativePath(path))
        path_ = std::move(*exact);
    else
        inexactPath_ = path;
}

FileReplacement::FileReplacement(NativePath path, StepHook hook) : path_(std::move(path)), hook_(std::move(hook)) {}

FileReplacement::~FileReplacement() { RemoveTemporary(); }

std::optional<WriteFailure> FileReplacement::Open()
{
    if (stage_ != Stage::Unopened)
        throw std::logic_error("FileReplacement::Open called twice");
    if (inexactPath_)
        return WriteFailure{Told(InexactNameText).arg(QDir::toNativeSeparators(*inexactPath_))};
    std::optional<WriteFailure> failure = FindTarget();
    if (!failure) {
        if (hook_)
            hook_(ReplacementStep::FolderOpened);
        failure = MakeTemporary();
    }
    if (failure) {
        (void)folder_.Close(); // only looked at, so nothing is lost if closing fails
        return failure;
    }
    stage_ = Stage::Open;
    return std::nullopt;
}

std::optional<WriteFailure> FileReplacement::FindTarget()
{
    const QByteArray& path = path_.bytes;
    if (path.isEmpty())
        return WriteFailure{SystemReason(ENOENT)};
    std::vector<QByteArray> names;
    PushNames(names, path);

    // Each step holds the folder reached so far, open, with what fstat says of it and its
    // path as a message shows it.
    const bool fromRoot = path.startsWith('/');
    FileDescriptor folder(::open(fromRoot ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    QByteArray shownFolder = fromRoot ? "/" : "";
    struct stat folderState {};
    if (!folder.IsOpen() || ::fstat(folder.Get(), &folderState) != 0)
        return SystemFailure();

    for (int linksFollowed = 0; !names.empty();) {
        const QByteArray name = names.back();
        names.pop_back();
        const bool last = names.empty();
        const QByteArray shown = Joined(shownFolder, name);

        // A folder on the way is asked for as a folder, which also mounts an automount point
        // there; only what is not a folder, a link perhaps, is then opened as itself.
        FileDescriptor entry(::openat(folder.Get(), name.constData(), last ? LookUpFlags : LookUpFlags | O_DIRECTORY));
        if (!entry.IsOpen() && !last && errno == ENOTDIR)
            entry = FileDescriptor(::openat(folder.Get(), name.constData(), LookUpFlags));
        if (!entry.IsOpen()) {
            if (errno != ENOENT || !last)
                return SystemFailure();
            // A new file in the folder reached.
            folder_ = std::move(folder);
            name_ = name;
            return std::nullopt;
        }
        struct stat entryState {};
        if (::fstat(entry.Get(), &entryState) != 0)
            return SystemFailure();

        if (S_ISLNK(entryState.st_mode)) {
            if (linksFollowed++ == MostLinksFollowed)
                return WriteFailure{SystemReason(ELOOP)};
            if (!MayTakeOver(entryState, folderState))
                return WriteFailure{Told(PlantedLinkText, shown)};
            const std::optional<QByteArray> target = ReadLink(entry.Get(), entryState.st_size);
            if (!target)
                return SystemFailure();
            PushNames(names, *target);
            if (target->startsWith('/')) {
                folder = FileDescriptor(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
                shownFolder = "/";
                if (!folder.IsOpen() || ::fstat(folder.Get(), &folderState) != 0)
                    return SystemFailure();
            }
            if (names.empty()) // a link to "/" names a folder
                names.emplace_back(".");
            continue;
        }
        if (!last) {
            if (!S_ISDIR(entryState.st_mode))
                return WriteFailure{SystemReason(ENOTDIR)};
            folder = std::move(entry);
            folderState = entryState;
            shownFolder = shown;
            continue;
        }

        if (!S_ISREG(entryState.st_mode))
            return WriteFailure{Told(NotRegularText(entryState.st_mode), shown)};
        if (!MayTakeOver(entryState, folderState))
            return WriteFailure{Told(PlantedFileText, shown)};
        // Its mode and owner are those of every other name it has, which may have been
        // linked there by anyone who could read it; they cannot be the user's own choice.
        if (entryState.st_nlink > 1 && SharedWithEveryone(folderState))
            return WriteFailure{Told(PlantedHardLinkText, shown)};
        // The rename needs only the folder's permission; a read-only file is refused to
        // anyone but those the system lets write to it anyway.
        if (::faccessat(folder.Get(), name.constData(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0)
            return SystemFailure();
        if (entryState.st_nlink == 1)
            kept_ = Attributes{entryState.st_mode & mode_t(0777), entryState.st_uid, entryState.st_gid};
        folder_ = std::move(folder);
        name_ = name;
        return std::nullopt;
    }
    // Only a path of nothing but "/" and "." ends here: it names a folder.
    return WriteFailure{Told(FolderText, path)};
}

std::optional<WriteFailure> FileReplacement::MakeTemporary()
{
    for (int attempt = 0; attempt < MostTemporaryNames; ++attempt) {
        const QByteArray name = RandomTemporaryName();
        // Entered before the file exists, so that no signal can come between the two.
        pending_.Arm(folder_.Get(), name.constData());
        // O_EXCL: never a file or link that is already there. The mode is 0600 less the
        // umask, so that no one else can open it before the rename.
        FileDescriptor handle(
            ::openat(folder_.Get(), name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (handle.IsOpen()) {
            handle_ = std::move(handle);
            temporary_ = name;
            return std::nullopt;
        }
        const int error = errno;
        pending_.Disarm();
        if (error != EEXIST)
            return WriteFailure{SystemReason(error)};
    }
    return WriteFailure{SystemReason(EEXIST)};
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
        const ssize_t now = ::write(handle_.Get(), bytes.constData() + written, size_t(bytes.size() - written));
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
    if (auto failure = KeepOwner())
        return failure;
    // Some file systems report a full disk only when the data reaches it. EINVAL means
    // the file cannot be synced at all.
    if (::fsync(handle_.Get()) != 0 && errno != EINVAL)
        return Abandon(SystemReason(errno));
    if (hook_)
        hook_(ReplacementStep::Renaming);
    if (::renameat(folder_.Get(), temporary_.constData(), folder_.Get(), name_.constData()) != 0)
        return Abandon(SystemReason(errno));
    // The name is gone: a signal from here on has nothing to remove.
    temporary_.clear();
    pending_.Disarm();
    stage_ = Stage::Committed;
    return Finish();
}

// Before the rename, while the file is still 0600: its new owner is the old file's, who
// may read it anyway once it is renamed. A change of owner also clears set-id bits.
std::optional<WriteFailure> FileReplacement::KeepOwner()
{
    if (!kept_)
        return std::nullopt;
    if (::fchown(handle_.Get(), kept_->owner, kept_->group) == 0)
        return std::nullopt;
    if (errno != EPERM)
        return Abandon(SystemReason(errno));
    // Only root may give a file away, and a user may give it only a group of their own.
    // The old bits meant the old owner and group; for others they could let in readers
    // who could not read the old file, so the file stays this user's alone.
    kept_.reset();
    return std::nullopt;
}

std::optional<WriteFailure> FileReplacement::KeepPermissions()
{
    if (kept_ && ::fchmod(handle_.Get(), kept_->permissions) != 0)
        return WriteFailure{Told(PermissionsNotKeptText).arg(SystemReason(errno))};
    return std::nullopt;
}

// After the rename: the kept bits, and the descriptors closed.
std::optional<WriteFailure> FileReplacement::Finish()
{
    std::optional<WriteFailure> failure = KeepPermissions();
    const int closeError = handle_.Close();
    if (!failure && closeError != 0)
        failure = WriteFailure{SystemReason(closeError)};
    (void)folder_.Close(); // only looked at, so nothing is lost if closing fails
    return failure;
}

// The failure being told already is the one that matters; this only tidies up after it.
void FileReplacement::RemoveTemporary()
{
    (void)handle_.Close();
    if (!temporary_.isEmpty()) {
        ::unlinkat(folder_.Get(), temporary_.constData(), 0);
        temporary_.clear();
    }
    pending_.Disarm();
    (void)folder_.Close();
}

} // namespace Save
