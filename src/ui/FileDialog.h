// Asks the user for the file to save to, behind an interface tests answer in advance.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>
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

// The window's file dialog, CommonDialog1: one dialog kept for the whole run, so a later
// save starts where the previous one left off. Qt's own dialog when native is false.
std::unique_ptr<SaveFileChooser> MakeCommonDialog(bool native = true);

} // namespace Ui
