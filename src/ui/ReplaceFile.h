// Replaces a file's whole content atomically: afterwards the file holds either the new
// bytes or, after any failure, exactly what it held before.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace Ui {

struct WriteFailure {
    QString reason; // the system's account of what went wrong
};

// Writes the bytes to a temporary file beside the path and renames it over the path. On
// failure the temporary file is removed and the reason returned. No handle stays open.
[[nodiscard]] std::optional<WriteFailure> ReplaceFile(const QString& path, const QByteArray& content);

} // namespace Ui
