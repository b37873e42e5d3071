// SPDX-License-Identifier: MIT
// Replaces a file's whole content atomically: afterwards the file holds either the new
// bytes or, after any failure, exactly what it held before.
#pragma once

#include "save/NativePath.h"

#include <QByteArray>
#include <QString>

#ifndef _WIN32
#include "save/FileDescriptor.h"
#include "save/PendingTemporaryFile.h"

#include <sys/types.h>
#else
#include <string>
#endif

#include <functional>
#include <optional>

namespace Save {

struct WriteFailure {
    QString reason; // the system's account of what went wrong
};

// The points between two steps of a replacement at which its hook is called.
enum class ReplacementStep {
    FolderOpened, // Open has opened the target's folder and checked the target; no temporary file yet
    Renaming,     // Commit has written and synced the temporary file; its rename comes next
};

// One replacement: Open, Write as often as needed, Commit.
//
// Open walks the path once, one name at a time, each folder opened from the one before, and
// keeps the target's folder open: every later step (the checks, the temporary file, the
// rename, the clean-up) is relative to it, so the folder checked is the folder written even
// when its path is changed meanwhile. The bytes go to a temporary file of a short name of
// fixed length and mode 0600 in that folder, renamed over the file by Commit; after any
// failure, or when the object goes away uncommitted, the temporary file is removed and the
// path left as it was. While the temporary file exists it is a PendingTemporaryFile, so a
// signal need not leave it behind (see RemoveTemporaryFilesOnSignals).
//
// Open refuses what must not be replaced, naming why: anything but a regular file (a
// folder, FIFO, device or socket stays as it is); in a folder anyone may write to (sticky
// and world-writable), a symbolic link anywhere on the path, a folder's included, or a file,
// that belongs neither to the user nor to the folder's owner (the kernel's
// protected_symlinks and protected_regular rules, applied whatever the system's settings),
// and a file with more than one link, which may have been linked there by another user;
// and a path given as text that cannot name its file byte for byte (see ExactNativePath).
// Links that pass are followed, and the file they lead to is replaced; the links stay.
//
// A replaced file with one link keeps its permission bits, owner and group when this user
// may keep both owner and group; the bits are set only once the rename has succeeded. Any
// other file, and a new one, gets mode 0600 narrowed by the umask and this user as owner,
// so no one may read the passwords who could not read the old file: a replaced file's
// other links keep the old content. A failure after the rename, in setting the kept bits
// or closing the file, is told too; the new content is then in place, readable by its owner
// alone.
//
// On Windows (ReplaceFileWindows.cpp) the same promises hold in Windows' terms: the
// temporary file beside the target is readable by its owner alone until it takes the
// target's place, by ReplaceFileW over an existing file, which keeps that file's attributes
// and access rights, by MoveFileExW (MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) for a
// new one. Open refuses a folder, a read-only file and the names Windows keeps for devices
// (CON, NUL, COM1, LPT1, also as nul.txt); a path longer than MAX_PATH is written through its
// extended-length form. Windows has no signal that could leave the temporary file behind
// halfway: a crash ends the process at once (ProcessHardening), Ctrl+C stops a run between
// rows (InterruptWatch), and the replacement's destructor removes the file.
//
// Write and Commit without a successful Open, or after a Commit, throw std::logic_error.
class FileReplacement {
public:
    // Called at each ReplacementStep, for tests that act between two steps.
    using StepHook = std::function<void(ReplacementStep)>;

    explicit FileReplacement(const QString& path, StepHook hook = {});
    explicit FileReplacement(NativePath path, StepHook hook = {});
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    [[nodiscard]] std::optional<WriteFailure> Open();
    [[nodiscard]] std::optional<WriteFailure> Write(const QByteArray& bytes);
    [[nodiscard]] std::optional<WriteFailure> Commit();

private:
    enum class Stage { Unopened, Open, Abandoned, Committed };
    // Alike on every system (FileReplacementStages.cpp): the guard of Write and Commit, and the
    // way out after a failure, which removes the temporary file the system's way.
    void RequireWritable(const char* step) const;
    std::optional<WriteFailure> Abandon(const QString& reason);
    void RemoveTemporary();

#ifdef _WIN32
    // The Windows replacement keeps the path as text, which Windows' wide calls take whole.
    std::optional<WriteFailure> FindTarget();
    std::optional<WriteFailure> MakeTemporary();

    QString path_;
    StepHook hook_;
    std::wstring target_;    // extended-length
    std::wstring temporary_; // beside the target until Commit moves it there
    void* handle_;           // the temporary file's HANDLE, INVALID_HANDLE_VALUE while none
    Stage stage_ = Stage::Unopened;
    std::optional<unsigned long> kept_; // the replaced file's attributes; none for a new file
    QString abandonedFor_;
#else
    struct Attributes {
        mode_t permissions;
        uid_t owner;
        gid_t group;
    };

    std::optional<WriteFailure> FindTarget();
    std::optional<WriteFailure> MakeTemporary();
    std::optional<WriteFailure> KeepOwner();
    std::optional<WriteFailure> KeepPermissions();
    std::optional<WriteFailure> Finish();

    NativePath path_;
    std::optional<QString> inexactPath_; // a text path that names no file byte for byte
    StepHook hook_;
    FileDescriptor folder_; // the target's folder, opened once by Open
    QByteArray name_;       // the target's name in folder_
    QByteArray temporary_;  // the temporary file's name in folder_, until Commit renames it
    FileDescriptor handle_; // the temporary file, open for writing
    PendingTemporaryFile pending_;
    Stage stage_ = Stage::Unopened;
    std::optional<Attributes> kept_; // the replaced file's; none for a file of mode 0600
    QString abandonedFor_;
#endif
};

// Open, Write and Commit of one FileReplacement; the failure's reason if any step failed.
// No file handle stays open afterwards.
[[nodiscard]] std::optional<WriteFailure> ReplaceFile(const QString& path, const QByteArray& content);

} // namespace Save
