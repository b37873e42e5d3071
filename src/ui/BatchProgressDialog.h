// Shows a long batch's progress in a modal dialog whose Cancel stops it.
#pragma once

#include "commands/GenerateBatch.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <memory>

class QProgressDialog;
class QWidget;

namespace Gui {

inline constexpr int BatchProgressShowAfterMs = 500;

class BatchProgressDialog final : public Commands::BatchProgress {
    Q_DECLARE_TR_FUNCTIONS(Gui::BatchProgressDialog)

public:
    explicit BatchProgressDialog(QWidget* parent);
    ~BatchProgressDialog() override;

    bool Advance(qint64 done, qint64 total) override;

    // The dialog once a batch has run long enough to want one; for tests.
    QProgressDialog* Dialog() const { return dialog_.get(); }

private:
    QWidget* parent_;
    std::unique_ptr<QProgressDialog> dialog_;
    QElapsedTimer sinceUpdate_;
};

} // namespace Gui
