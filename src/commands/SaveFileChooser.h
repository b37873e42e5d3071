// SPDX-License-Identifier: MIT
// Asks the user for the file to save to, behind an interface tests answer in advance.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace Commands {

struct SaveChoice {
    QString path;
    int filterIndex; // the selected filter's position, counted from 1
};

class SaveFileChooser {
public:
    virtual ~SaveFileChooser() = default;

    // Shows the chooser in the save form, which asks before the named file is replaced;
    // nothing when the user cancels. initialFolder counts only for the first use: later uses
    // start where the last one ended.
    virtual std::optional<SaveChoice> Choose(const QString& initialFolder, const QStringList& filters) = 0;
};

} // namespace Commands
