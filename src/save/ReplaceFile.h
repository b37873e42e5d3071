// SPDX-License-Identifier: MIT
// Replaces a file's whole content atomically: afterwards the file holds either the new
// bytes or, after any failure, exactly what it held before.
#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

#include <optional>

namespace Save {

struct WriteFailure {
    QString reason; // the system's account of what went wrong
};

// One replacement: Open, Write as often as needed, Commit. The bytes go to a temporary
// file of mode 0600 beside the file, renamed over it by Commit; after any failure, or when
// the object goes away uncommitted, the temporary file is removed and the path left as it was.
//
// Open refuses what must not be replaced, naming why: anything but a regular file (a
// folder, FIFO, device or socket stays as it is), and a symbolic link, or a file of another
// user, that may have been planted in a folder anyone can write to (the kernel's
// protected_symlinks and protected_regular rules, applied whatever the system's settings).
// A link that passes is followed, and the file it leads to is replaced; the link stays.
// A replaced file keeps its permission bits, owner and group as far as the system lets
// this user set them; a new file gets mode 0600, narrowed by the umask.
//
// Write and Commit without a successful Open, or after a Commit, throw std::logic_error.
class FileReplacement {
public:
    explicit FileReplacement(const QString& path);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    [[nodiscard]] std::optional<WriteFailure> Open();
    [[nodiscard]] std::optional<WriteFailure> Write(const QByteArray& bytes);
    [[nodiscard]] std::optional<WriteFailure> Commit();

private:
    enum class Stage { Unopened, Open, Abandoned, Committed };
    struct Attributes {
        mode_t permissions;
        uid_t owner;
        gid_t group;
    };

    std::optional<WriteFailure> FindTarget();
    std::optional<WriteFailure> KeepAttributes();
    void RequireWritable(const char* step) const;
    std::optional<WriteFailure> Abandon(const QString& reason);
    void RemoveTemporary();

    QString path_;
    QByteArray target_;    // the file replaced: the path, or where its links lead
    QByteArray temporary_; // beside the target until Commit renames it
    int handle_ = -1;
    Stage stage_ = Stage::Unopened;
    std::optional<Attributes> kept_; // the replaced file's; none for a new file
    QString abandonedFor_;
};

// Open, Write and Commit of one FileReplacement; the failure's reason if any step failed.
// No file handle stays open afterwards.
[[nodiscard]] std::optional<WriteFailure> ReplaceFile(const QString& path, const QByteArray& content);

} // namespace Save
