#include "ui/ReplaceFile.h"

#include <QSaveFile>

namespace Ui {

std::optional<WriteFailure> ReplaceFile(const QString& path, const QByteArray& content)
{
    QSaveFile file(path);
    // Where no temporary file can be made beside the path, writing in place could leave
    // the old file emptied or cut short; failing is better than that.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return WriteFailure{file.errorString()};
    if (file.write(content) != content.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return WriteFailure{reason};
    }
    // Buffered bytes reach the disk here, so a full disk may first show up at commit;
    // a failed commit removes the temporary file and leaves the old one alone.
    if (!file.commit())
        return WriteFailure{file.errorString()};
    return std::nullopt;
}

} // namespace Ui
