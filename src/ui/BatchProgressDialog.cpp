#include "ui/BatchProgressDialog.h"

#include <QProgressDialog>

namespace Gui {
namespace {

// Lines between looks at the clock, and time between updates of the dialog: each update
// of a shown modal dialog runs the event loop, which is far slower than a line.
constexpr qint64 LinesPerCheck = 64;
constexpr qint64 UpdateEveryMs = 30;

} // namespace

BatchProgressDialog::BatchProgressDialog(QWidget* parent) : parent_(parent) {}

BatchProgressDialog::~BatchProgressDialog() = default;

bool BatchProgressDialog::Advance(qint64 done, qint64 total)
{
    if (done % LinesPerCheck != 0 || done >= total)
        return true;
    if (!dialog_) {
        // Built only for a batch that gets this far, so short batches cost nothing.
        dialog_ = std::make_unique<QProgressDialog>(tr("Generating passwords..."), tr("Cancel"), 0,
                                                    static_cast<int>(total), parent_);
        dialog_->setObjectName(QStringLiteral("BatchProgress"));
        dialog_->setWindowTitle(tr("Password generator"));
        dialog_->setWindowModality(Qt::ApplicationModal);
        dialog_->setAutoReset(false);
        dialog_->setAutoClose(false);
        // The dialog shows itself once the batch has run, or is expected to run, this long.
        dialog_->setMinimumDuration(BatchProgressShowAfterMs);
        dialog_->setValue(0);
        sinceUpdate_.start();
    }
    if (sinceUpdate_.elapsed() < UpdateEveryMs)
        return true;
    sinceUpdate_.restart();
    // Once shown, setValue runs the event loop, which delivers a click on Cancel.
    dialog_->setValue(static_cast<int>(done));
    return !dialog_->wasCanceled();
}

} // namespace Gui
