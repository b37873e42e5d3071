// Asks the user for the file to save to, behind an interface tests answer in advance.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace Ui {

struct SaveChoice {
    QString path;
    int filterIndex; // the selected filter's position, counted from 1
};

class SaveFileChooser {
public:
    virtual ~SaveFileChooser() = default;

    // Shows the chooser in the open-file form; nothing when the user cancels.
    virtual std::optional<SaveChoice> Choose(QWidget* parent, const QString& initialFolder,
                                             const QStringList& filters) = 0;
};

} // namespace Ui
