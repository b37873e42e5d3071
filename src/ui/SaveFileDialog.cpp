// SPDX-License-Identifier: MIT
#include "ui/SaveFileDialog.h"

#include "ui/NoQtSettings.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>

namespace Gui {
namespace {

constexpr const char* DialogName = "CommonDialog1";
constexpr const char* DialogTitle = QT_TRANSLATE_NOOP("Gui::SaveFileDialog", "Save");

// Lends the dialog to a parent while it is shown, so it is centred over the window and
// modal to it, and takes it back afterwards: the window must not own the kept dialog.
class LentTo {
public:
    LentTo(QFileDialog& dialog, QWidget* parent) : dialog_(&dialog), lent_(parent != nullptr)
    {
        if (lent_)
            dialog_->setParent(parent, dialog_->windowFlags());
    }
    ~LentTo()
    {
        // Gone if the parent went while the dialog was shown.
        if (lent_ && dialog_)
            dialog_->setParent(nullptr, dialog_->windowFlags());
    }
    LentTo(const LentTo&) = delete;
    LentTo& operator=(const LentTo&) = delete;

private:
    QPointer<QFileDialog> dialog_;
    bool lent_;
};

} // namespace

SaveFileDialog::SaveFileDialog(QWidget* parent, bool native) : parent_(parent), native_(native)
{
    // Before any dialog is made, which would read Qt's settings file, and destroyed, which
    // would write it.
    KeepNoQtSettings();
}

SaveFileDialog::~SaveFileDialog() { delete dialog_.data(); }

std::optional<Commands::SaveChoice> SaveFileDialog::Choose(const QString& initialFolder, const QStringList& filters)
{
    // The folder is set only on first use; later uses start where the last one ended.
    if (!dialog_) {
        dialog_ = MakeDialog(initialFolder);
        shownFilters_.clear();
    }
    // Setting the filters again would select the first one, forgetting the user's choice.
    if (filters != shownFilters_) {
        dialog_->setNameFilters(filters);
        shownFilters_ = filters;
    }

    int result = QDialog::Rejected;
    {
        LentTo lent(*dialog_, parent_);
        result = dialog_->exec();
    }
    if (!dialog_ || result != QDialog::Accepted)
        return std::nullopt;
    const QStringList files = dialog_->selectedFiles();
    if (files.isEmpty() || files.first().isEmpty())
        return std::nullopt;

    const QString& path = files.first();
    // The dialog stores its filters simplified; the position is what the caller needs.
    const int filterIndex = int(dialog_->nameFilters().indexOf(dialog_->selectedNameFilter())) + 1;
    // A name typed with its own folder leaves the dialog where it was: move it there,
    // and offer the same name next time.
    const QFileInfo chosen(path);
    dialog_->setDirectory(chosen.absolutePath());
    dialog_->selectFile(chosen.fileName());
    return Commands::SaveChoice{path, filterIndex};
}

QPointer<QFileDialog> SaveFileDialog::MakeDialog(const QString& initialFolder) const
{
    auto* dialog = new QFileDialog;
    dialog->setObjectName(QString::fromLatin1(DialogName));
    // Qt's own dialog must be chosen before any other property is set.
    dialog->setOption(QFileDialog::DontUseNativeDialog, !native_);
    // The save form: a name field, a Save button, and the platform's question before an
    // existing file is replaced, after which No returns to the dialog. No default suffix:
    // the filters' extension rule is applied to the name afterwards, and Qt's suffix rule
    // would differ from it (it adds nothing to a name that has any suffix).
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog->setWindowTitle(QCoreApplication::translate("Gui::SaveFileDialog", DialogTitle));
    dialog->setDirectory(initialFolder);
    return dialog;
}

} // namespace Gui
