// Replaces a file's whole content atomically: afterwards the file holds either the new
// bytes or, after any failure, exactly what it held before.
#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

#include <optional>

namespace Save {

struct WriteFailure {
    QString reason; // the system's account of what went wrong
};

// One replacement: Open, Write as often as needed, Commit. The bytes go to a temporary
// file beside the path, renamed over it by Commit; after any failure, or when the object
// goes away uncommitted, the temporary file is removed and the path left as it was.
// Write and Commit without a successful Open throw std::logic_error.
class FileReplacement {
public:
    explicit FileReplacement(const QString& path);

    [[nodiscard]] std::optional<WriteFailure> Open();
    [[nodiscard]] std::optional<WriteFailure> Write(const QByteArray& bytes);
    [[nodiscard]] std::optional<WriteFailure> Commit();

private:
    void RequireOpen(const char* step) const;
    std::optional<WriteFailure> Abandon(const QString& reason);

    QSaveFile file_;
};

// Open, Write and Commit of one FileReplacement; the failure's reason if any step failed.
// No file handle stays open afterwards.
[[nodiscard]] std::optional<WriteFailure> ReplaceFile(const QString& path, const QByteArray& content);

} // namespace Save
