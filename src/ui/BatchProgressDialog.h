// SPDX-License-Identifier: MIT
// Shows a batch made off the window's thread in a modal dialog, from the first line until the
// box is filled, and stops it on Cancel or when the program ends.
#pragma once

#include "commands/BatchWatcher.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <chrono>
#include <memory>
#include <optional>

class QEventLoop;
class QProgressDialog;
class QWidget;

namespace Gui {

// How long a batch runs before its dialog shows, so that a short one shows none.
inline constexpr std::chrono::milliseconds BatchProgressShowAfter{500};

class UserInputDrop;

class BatchProgressDialog final : public Commands::BatchWatcher {
    Q_DECLARE_TR_FUNCTIONS(Gui::BatchProgressDialog)

public:
    // The dialog stands over parent's window, which takes no clicks or keys from the start of
    // the wait until Close: they are dropped, not kept for later. It shows once the batch has
    // run for showAfter; never without one, as tests of the time before need.
    explicit BatchProgressDialog(QWidget* parent,
                                 std::optional<std::chrono::milliseconds> showAfter = BatchProgressShowAfter);
    ~BatchProgressDialog() override;

    void WaitFor(Commands::BackgroundBatch& batch) override;
    void HandOver(const std::function<void()>& write) override;
    void Close() override;
    Stop StopReason() const override { return stop_; }

    // The program is ending: the batch stops and nothing more is shown or written.
    void Quit();

    // The dialog once a batch has run long enough to want one; for tests.
    QProgressDialog* Dialog() const { return dialog_.get(); }

private:
    void ShowDialog(qint64 total);
    void ShowProgress(int value);

    QWidget* parent_;
    std::optional<std::chrono::milliseconds> showAfter_;
    std::unique_ptr<UserInputDrop> droppingInput_;
    std::unique_ptr<QProgressDialog> dialog_;
    Commands::BackgroundBatch* running_ = nullptr;
    QEventLoop* waiting_ = nullptr;
    Stop stop_ = Stop::None;
};

} // namespace Gui
