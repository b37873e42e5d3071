// SPDX-License-Identifier: MIT
#include "ui/BatchProgressDialog.h"

#include "commands/BackgroundBatch.h"
#include "ui/UserInputDrop.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

#include <algorithm>
#include <climits>

namespace Gui {
namespace {

// How often a shown dialog takes the count of lines made.
constexpr int UpdateEveryMs = 30;
// The share of the bar that making the lines takes; filling the box takes the rest.
constexpr double MakingShare = 0.95;

// Why the wait's event loop returned; any other value means it was ended from outside.
enum Woken { WokenByTheEnd = 1, WokenToShow, WokenToStop };

} // namespace

BatchProgressDialog::BatchProgressDialog(QWidget* parent, std::optional<std::chrono::milliseconds> showAfter)
    : parent_(parent)
    , showAfter_(showAfter)
{
}

BatchProgressDialog::~BatchProgressDialog() = default;

void BatchProgressDialog::WaitFor(Commands::BackgroundBatch& batch)
{
    QEventLoop loop;
    running_ = &batch;
    waiting_ = &loop;
    // Connected before the first look at IsDone, so that the end cannot slip between them.
    QObject::connect(&batch.Worker(), &QThread::finished, &loop, [&loop] { loop.exit(WokenByTheEnd); });

    // The window paints on but takes no input: a second click on Generate, or any other,
    // is dropped, where held back it would run once the batch had ended.
    droppingInput_ = std::make_unique<UserInputDrop>(parent_);
    QTimer showTimer;
    showTimer.setSingleShot(true);
    QObject::connect(&showTimer, &QTimer::timeout, &loop, [&loop] { loop.exit(WokenToShow); });
    if (showAfter_)
        showTimer.start(*showAfter_);

    QTimer updates;
    QObject::connect(&updates, &QTimer::timeout,
                     [&] { ShowProgress(static_cast<int>(static_cast<double>(batch.LinesMade()) * MakingShare)); });

    while (!batch.IsDone() && stop_ != Stop::Quitting) {
        const int woken = loop.exec();
        if (woken == WokenByTheEnd)
            break;
        if (woken == WokenToShow) {
            ShowDialog(batch.Total());
            updates.start(UpdateEveryMs);
        } else if (woken != WokenToStop) {
            // Ended from outside: the application is quitting, and every loop of this thread
            // with it.
            Quit();
        }
    }
    updates.stop();
    batch.Wait();
    running_ = nullptr;
    waiting_ = nullptr;
}

void BatchProgressDialog::HandOver(const std::function<void()>& write)
{
    if (dialog_) {
        dialog_->setLabelText(tr("Filling the output box..."));
        ShowProgress(static_cast<int>(static_cast<double>(dialog_->maximum()) * MakingShare));
        // The new label is painted before the box takes the thread.
        QCoreApplication::processEvents();
    }
    write();
    // A Cancel clicked while the box was filled arrives now, and still counts.
    if (dialog_)
        QCoreApplication::processEvents();
}

void BatchProgressDialog::Close()
{
    dialog_.reset();
    droppingInput_.reset();
}

void BatchProgressDialog::Quit()
{
    stop_ = Stop::Quitting;
    if (running_)
        running_->RequestStop();
    if (waiting_)
        waiting_->exit(WokenToStop);
}

void BatchProgressDialog::ShowDialog(qint64 total)
{
    dialog_ = std::make_unique<QProgressDialog>(tr("Generating passwords..."), tr("Cancel"), 0,
                                                static_cast<int>(std::min<qint64>(total, INT_MAX)), parent_);
    dialog_->setObjectName(QStringLiteral("BatchProgress"));
    dialog_->setWindowTitle(tr("Password generator"));
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->setAutoReset(false);
    dialog_->setAutoClose(false);
    dialog_->setMinimumDuration(0);
    QObject::connect(dialog_.get(), &QProgressDialog::canceled, [this] {
        if (stop_ == Stop::None)
            stop_ = Stop::Cancelled;
        if (running_)
            running_->RequestStop();
    });
    dialog_->setValue(0);
    dialog_->show();
}

void BatchProgressDialog::ShowProgress(int value)
{
    // Once shown, setValue of a modal dialog runs the event loop, which paints it.
    if (dialog_ && value > dialog_->value())
        dialog_->setValue(value);
}

} // namespace Gui
