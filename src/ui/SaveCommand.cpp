#include "ui/SaveCommand.h"

namespace Ui {

void SaveOutputToFile(QWidget*, SaveFileChooser&, MessageBoxes&, const QString&) {}

} // namespace Ui
