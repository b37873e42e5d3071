/*
 * Hands out a save-file chooser that shows no dialog and gives no choice, which means a cancel.
 */
#include "ui/FileDialog.h"

namespace Ui {
namespace {

class NoChooser final : public SaveFileChooser {
public:
    std::optional<SaveChoice> Choose(QWidget*, const QString&, const QStringList&) override { return {}; }
};

} // namespace

std::unique_ptr<SaveFileChooser> MakeCommonDialog(bool) { return std::make_unique<NoChooser>(); }

} // namespace Ui
