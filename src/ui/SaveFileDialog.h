// SPDX-License-Identifier: MIT
// The window's file dialog, CommonDialog1: one QFileDialog in its save form, kept for the
// whole run, so that a later save starts where the previous one left off; nothing of it is
// kept for the next run.
#pragma once

#include "commands/SaveFileChooser.h"

#include <QPointer>

class QFileDialog;
class QWidget;

namespace Gui {

class SaveFileDialog final : public Commands::SaveFileChooser {
public:
    // Centred over parent and modal to it while shown; Qt's own dialog when native is
    // false, as in tests.
    explicit SaveFileDialog(QWidget* parent, bool native = true);
    ~SaveFileDialog() override;
    SaveFileDialog(const SaveFileDialog&) = delete;
    SaveFileDialog& operator=(const SaveFileDialog&) = delete;

    std::optional<Commands::SaveChoice> Choose(const QString& initialFolder, const QStringList& filters) override;

private:
    QPointer<QFileDialog> MakeDialog(const QString& initialFolder) const;

    QPointer<QWidget> parent_;
    bool native_;
    QPointer<QFileDialog> dialog_;
    QStringList shownFilters_;
};

} // namespace Gui
